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
    QRadioButton* m_unitMode = nullptr;
    QRadioButton* m_monthDayMode = nullptr;
    QRadioButton* m_weekdayMode = nullptr;
    QSpinBox* m_weeksSpin = nullptr;  // every N weeks, on chosen weekdays
    QSpinBox* m_monthsSpin = nullptr; // a day of every N months
    QSpinBox* m_countSpin = nullptr;  // every N units
    QComboBox* m_dayList = nullptr;
    QComboBox* m_unitList = nullptr;
    QToolButton* m_daysButton = nullptr;
    QListWidget* m_daysChecklist = nullptr;
    QCheckBox* m_noWeekendBox = nullptr;
    QCheckBox* m_confirmBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_noCycleButton = nullptr;
};

} // namespace tickmind
