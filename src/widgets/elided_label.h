#pragma once
// A one-line label that cuts its text with an ellipsis when it is wider than the label.
#include <QLabel>
#include <QString>

namespace tickmind {

class ElidedLabel final : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The whole text; the label shows as much of it as fits once it is on screen.
    void SetFullText(const QString& text);
    const QString& FullText() const { return m_fullText; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Elide();

    QString m_fullText;
};

} // namespace tickmind
