#pragma once
// TZumaHint, the program's own hint window: a white strip with a small picture at the left, an
// optional title on a light band, and the body in the tooltip colours. HintFilter shows it in
// place of Qt's tooltip, for one widget, a list's viewport or the whole application.
#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tickmind {

class TZumaHint : public QWidget {
    Q_OBJECT
  public:
    static constexpr int HideAfterMs = 5000; // the hint hide pause
    static constexpr int DefaultMaxTextWidth = 480;

    // picture: 16 x 16 is the designed size; a null picture leaves the strip out.
    explicit TZumaHint(QPixmap picture = QPixmap(), QColor stripColor = Qt::white, QWidget* parent = nullptr);

    // The program's small logo from the resource folder, 16 x 16.
    static QPixmap DefaultPicture(const QString& resourceFolder);

    // Shows text at globalPos (kept on the screen); a text with the title marker "•••" gets a title.
    void ShowHint(const QPoint& globalPos, const QString& text);
    void HideHint();

    // The window size for a text, as ShowHint gives it.
    QSize CalcHintSize(const QString& text) const;
    const QString& Title() const { return m_title; }
    const QString& Body() const { return m_body; }
    void SetMaxTextWidth(int width) { m_maxTextWidth = width; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Layout {
        QRect title, body;
        QSize size;
    };
    Layout ComputeLayout(const QString& title, const QString& body) const;
    QFont TitleFont() const;
    int PictureWidth() const;

    QPixmap m_picture;
    QColor m_stripColor;
    QString m_title;
    QString m_body;
    int m_maxTextWidth = DefaultMaxTextWidth;
    QTimer m_hideTimer;
};

// Splits a hint at the title marker: three bullets, "•••" (also as the raw code 0x95 thrice).
void SplitHint(const QString& text, QString& title, QString& body);

// Shows a TZumaHint for QEvent::ToolTip on the widgets it watches, instead of Qt's tooltip.
class HintFilter : public QObject {
    Q_OBJECT
  public:
    // The hint text at a position of the watched widget; empty for none.
    using TextProvider = std::function<QString(const QPoint& pos)>;

    explicit HintFilter(TZumaHint* hint, QObject* parent = nullptr);

    // Without a provider: an item view's viewport shows the Qt::ToolTipRole of the row under
    // the mouse, any other widget its toolTip(). Moving to another row hides the hint.
    void Watch(QWidget* widget, TextProvider provider = {});
    // Every widget's toolTip() in the application through the hint window.
    void WatchApplication();
    void SetEnabled(bool enabled) { m_enabled = enabled; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString TextAt(QWidget* widget, const QPoint& pos, QPersistentModelIndex& index) const;

    QPointer<TZumaHint> m_hint;
    QHash<QObject*, TextProvider> m_providers;
    QPersistentModelIndex m_shownIndex;
    QPointer<QWidget> m_shownOn;
    bool m_enabled = true;
};

} // namespace tickmind
