// The actions that open the activation report and the month view.
#include <QAction>

#include "main_window.h"

namespace tickmind {

void TTickmindMainForm::SetViews(std::function<void()> openReport, std::function<void()> openMonthView) {
    auto wire = [this](ActionId id, ModalWindow window, std::function<void()> open) {
        QAction* action = Action(id);
        action->setEnabled(static_cast<bool>(open));
        disconnect(action, &QAction::triggered, this, nullptr);
        if (!open) return;
        connect(action, &QAction::triggered, this, [this, window, open = std::move(open)] {
            if (IsModalOpen(window)) return;
            ModalMark mark(*this, window);
            open();
        });
    };
    wire(ActionId::Report, ModalWindow::Report, std::move(openReport));
    wire(ActionId::MonthView, ModalWindow::MonthView, std::move(openMonthView));
}

} // namespace tickmind
