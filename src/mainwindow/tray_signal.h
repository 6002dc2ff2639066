#pragma once
// The tray's attention signal (an icon blinking between two pictures, a balloon) and the tray
// menu with the application title on a vertical band at its left.
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QSystemTrayIcon;

namespace tickmind {

struct TraySignalOptions {
    bool flashing = false;   // FlashingTrayIcon
    bool balloon = false;    // BalloonTooltip
    int balloonSeconds = 10; // BalloonTooltipHideTime; 0 or less gives DefaultBalloonMs
};

class TrayAnimator : public QObject {
    Q_OBJECT
  public:
    static constexpr int FrameMs = 500;
    static constexpr int DefaultBalloonMs = 10000;

    // picture 0 is the program's icon, picture 1 the alert.
    TrayAnimator(QSystemTrayIcon* tray, QIcon program, QIcon alert, QObject* parent = nullptr);

    // Animation when flashing, a balloon with the information icon when balloon.
    void TraySignal(const QString& title, const QString& text, const TraySignalOptions& options);
    // Stops the animation and shows picture 0. A balloon already shown cannot be withdrawn
    // through Qt; it ends with its time-out.
    void StopTraySignal();

    void StartAnimation();
    bool IsAnimating() const { return m_timer.isActive(); }
    int Picture() const { return m_picture; }
    // One frame of the animation: the other picture.
    void Step();

  Q_SIGNALS:
    void BalloonShown(const QString& title, const QString& text, int msecs);

  private:
    void ShowPicture(int picture);

    QPointer<QSystemTrayIcon> m_tray;
    QIcon m_program;
    QIcon m_alert;
    QTimer m_timer;
    int m_picture = 0;
};

// A menu with a vertical band on its left carrying a text bottom to top, white bold Verdana on
// a gradient starting in red. The items work as in any QMenu.
class TrayMenu : public QMenu {
    Q_OBJECT
  public:
    explicit TrayMenu(const QString& bandText, QWidget* parent = nullptr);

    void SetBandText(const QString& text);
    const QString& BandText() const { return m_bandText; }
    int BandWidth() const;
    QFont BandFont() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  public:
    QSize sizeHint() const override;

  private:
    QString m_bandText;
};

} // namespace tickmind
