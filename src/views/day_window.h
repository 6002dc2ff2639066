#pragma once
// The day window of the month view: a borderless popup listing one day's tasks with their
// pictures, times, names and first text lines. Its opacity is kept in AlphaBlend.
#include <QWidget>
#include <functional>
#include <vector>

#include "views/month_cells.h"

class QFrame;
class QLabel;

namespace tickmind {

class DayTaskList;

class TTickmindQuasiTooltipForm final : public QWidget {
    Q_OBJECT
  public:
    // store: where the opacity goes when the window closes.
    TTickmindQuasiTooltipForm(QWidget* parent, std::function<void(int opacity)> store);

    // Shows the records under the title, at `at` (global), kept 10 pixels inside the work area.
    void ShowDay(const QString& title, std::vector<stTaskBrief_t> records, QPoint at, int alphaBlend);
    void SetPicture(std::function<QPixmap(int index)> picture);
    const std::vector<stTaskBrief_t>& Records() const;
    int Opacity() const { return m_opacity; }
    // The right-drag rule at x (in the control under the mouse).
    void DragTo(int x);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QFrame* m_panel = nullptr;
    QLabel* m_title = nullptr;
    DayTaskList* m_list = nullptr;
    std::function<void(int)> m_store;
    int m_opacity = 255;
};

// The day window's rows (sGrid): 36 pixels each.
class DayTaskList final : public QWidget {
    Q_OBJECT
  public:
    explicit DayTaskList(QWidget* parent);
    void SetRecords(std::vector<stTaskBrief_t> records);
    const std::vector<stTaskBrief_t>& Records() const { return m_records; }
    void SetPicture(std::function<QPixmap(int)> picture) { m_picture = std::move(picture); }
    QSize sizeHint() const override;
    static constexpr int RowHeight = 36;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<stTaskBrief_t> m_records;
    std::function<QPixmap(int)> m_picture;
};

} // namespace tickmind
