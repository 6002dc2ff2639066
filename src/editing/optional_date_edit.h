#pragma once
// A date picker with a check box of its own: unchecked means "no date". Disabling the whole
// control disables the box too; while unchecked the date itself is greyed.
#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace tickmind {

class OptionalDateEdit final : public QWidget {
    Q_OBJECT
  public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    bool IsChecked() const;
    void SetChecked(bool checked);
    QDate Date() const;
    void SetDate(const QDate& date);
    QCheckBox* Box() const { return m_box; }
    QDateEdit* Edit() const { return m_edit; }

  Q_SIGNALS:
    // The user clicked the check box.
    void clicked(bool checked);
    void dateChanged(const QDate& date);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void UpdateEdit();

    QCheckBox* m_box;
    QDateEdit* m_edit;
};

} // namespace tickmind
