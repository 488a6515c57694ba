// Help requests of the application shown in the help window.
#include "help/help_window.h"
#include "setup/setup_application.h"

namespace {

class HelpWindowShower : public HelpShower {
public:
    // Every request opens the help file anew.
    bool Show(uint16_t context) override { return ShowHelpWindow(HelpFileName(), context, desk_); }
    bool ModalRunning() const override { return desk_.modalRunning; }
    bool IsHelpWindow(const tui::View* view) const override {
        return dynamic_cast<const HelpWindow*>(view) != nullptr;
    }

private:
    HelpDesk desk_;
};

}  // namespace

std::unique_ptr<HelpShower> MakeHelpWindowShower() {
    return std::make_unique<HelpWindowShower>();
}
