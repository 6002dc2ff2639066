#pragma once
// The cycle editor: every N units, a day of every N months, or chosen weekdays every N weeks,
// with the Friday rule and the confirm-each-cycle switch. It returns the five values on OK.
#include <QDialog>
#include <span>

#include "config/apply_language.h"
#include "editing/cycle_choice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace tickmind {

class EventSound;

// The window's language lines (section wnd#05) and the controls they caption.
std::span<const LangBinding> CycleFormLanguage();

class TTickmindCycleForm final : public QDialog {
    Q_OBJECT
  public:
    TTickmindCycleForm(Language& language, EventSound& sound, const CycleValues& values, QWidget* owner,
                       const LanguageWarning& warn = {});

    // The values OK or "No cycle" accepted; the given ones until then.
    const CycleValues& Values() const { return m_values; }
    // What OK would return now.
    CycleValues ChosenValues() const;

    void SelectMode(int mode);
    void btnOKClick();
    void btnNoCycleClick();

    QRadioButton* rbtnMode1 = nullptr;
    QRadioButton* rbtnMode2 = nullptr;
    QRadioButton* rbtnMode3 = nullptr;
    QSpinBox* LMDSpinEdit1 = nullptr;  // weeks
    QSpinBox* LMDSpinEdit2 = nullptr;  // months
    QSpinBox* LMDSpinEdit3 = nullptr;  // every N units
    QComboBox* LMDComboBox1 = nullptr; // the day list
    QComboBox* LMDComboBox2 = nullptr; // the units
    QToolButton* btnDays = nullptr;
    QListWidget* chklbDays = nullptr;
    QCheckBox* cboxNoWeekend = nullptr;
    QCheckBox* LMDCheckBox2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnNoCycle = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RebuildItems();
    void UpdateWeekendBox();
    void UpdateDaysButton();
    void ToggleDays();

    Language& m_language;
    EventSound& m_sound;
    CycleValues m_values;
    CycleValues m_opened; // the stored cycle shown at opening; none for a task without one
    int m_mode = 1;
    QLabel* m_labels[6] = {};
};

} // namespace tickmind
