#pragma once
// The information panel under the lists: a picture and two lines of panel markup, today's date
// with the day's text above and the next task below.
#include <QWidget>

class QLabel;

namespace tickmind {

class InfoPanel final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MinHeight = 21;
    static constexpr int MaxHeight = 150;

    explicit InfoPanel(const QPixmap& picture, QWidget* parent = nullptr);

    QLabel* DayLine() const { return m_dayLine; }
    QLabel* NextTask() const { return m_nextTask; }

  Q_SIGNALS:
    // A double click on the picture (it toggles the panel).
    void pictureDoubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QLabel* m_picture = nullptr;
    QLabel* m_dayLine = nullptr;
    QLabel* m_nextTask = nullptr;
};

} // namespace tickmind
