// The dialog seam in use.
#include "ui/Dialogs.h"

#include "ui/QtDialogs.h"

namespace {

TDialogs* installed = nullptr;

} // namespace

TDialogs& Dialogs() {
    static TQtDialogs qtDialogs;
    return installed != nullptr ? *installed : qtDialogs;
}

void SetDialogs(TDialogs* dialogs) {
    installed = dialogs;
}
