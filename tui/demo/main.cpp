// tuidemo: tries the text-mode framework by hand; Alt-X ends it.
#include "tui/demo/demo_app.h"

int main() {
    return tui::RunDemo();
}
