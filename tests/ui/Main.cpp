// The window tests' entry point: a Qt application on the offscreen platform.
#include "ui/Application.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says so whenever a window asks for what it cannot do (raise, grab
// the keyboard); that is expected here and only hides the messages that matter.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("This plugin does not support"))
        return;
    defaultHandler(type, context, message);
}

} // namespace

// The window tests run on the offscreen platform unless told otherwise.
int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(QuietHandler);
    QApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    return RUN_ALL_TESTS();
}
