#pragma once
// One page of the settings window: it shows its stored keys in its controls and stores them back.
#include <QWidget>

namespace tickmind {

class SettingsPage : public QWidget {
  public:
    using QWidget::QWidget;
    // Shows the stored values; junk or an out-of-range value shows as the key's default.
    virtual void LoadSettings() = 0;
    // Writes the controls' values; false, after telling the user, when a value cannot be stored
    // and the settings window must stay open.
    virtual bool StoreSettings() = 0;
    // Retakes the page's texts that its window's language table does not reach, after a switch.
    virtual void ApplyTexts() {}
};

} // namespace tickmind
