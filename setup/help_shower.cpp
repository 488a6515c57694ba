// Help requests of the application shown in the help window.
#include "help/help_window.h"
#include "setup/setup_application.h"

namespace {

class HelpWindowShower : public HelpShower {
public:
    // Every request opens the help file anew.
    bool Show(uint16_t context) override {
        return ShowHelpWindow(HelpFileName(), context, window_);
    }
    bool ModalRunning() const override { return ModalHelpRunning(); }
    bool IsHelpWindow(const tui::View* view) const override {
        return dynamic_cast<const HelpWindow*>(view) != nullptr;
    }

private:
    // The window opened last in window mode; it turns null when the window is freed.
    tui::ViewRef<HelpWindow> window_;
};

}  // namespace

std::unique_ptr<HelpShower> MakeHelpWindowShower() {
    return std::make_unique<HelpWindowShower>();
}
