// The actions that open the activation report and the month view.
#include <QAction>

#include "main_window.h"

namespace tickmind {

// Each view action is disabled when its opener is missing. Otherwise a trigger opens the view,
// unless that same window is already open, and holds a ModalMark while it runs.
void TTickmindMainForm::ConnectViews() {
    using Opener = std::function<void(TTickmindMainForm&)>;
    auto wire = [this](ActionId id, ModalWindow window, const Opener& open) {
        QAction* action = Action(id);
        action->setEnabled(static_cast<bool>(open));
        if (!open) return;
        connect(action, &QAction::triggered, this, [this, window, &open] {
            if (IsModalOpen(window)) return;
            ModalMark mark(*this, window);
            open(*this);
        });
    };
    wire(ActionId::Report, ModalWindow::Report, m_parts.openReport);
    wire(ActionId::MonthView, ModalWindow::MonthView, m_parts.openMonthView);
}

} // namespace tickmind
