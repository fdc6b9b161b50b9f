// The offscreen Qt application of the drawing commands.
#include "cli/GuiSession.h"

#include <QGuiApplication>

namespace {

// QGuiApplication keeps references to these for its whole life.
int argumentCount = 1;
char programName[] = "vtx";
char* arguments[] = {programName, nullptr};

QtMessageHandler defaultHandler = nullptr;

// What a desktop session would want (a runtime folder, debug notes) is no concern of a
// command-line tool; everything else Qt says still shows.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("QStandardPaths:"))
        return;
    defaultHandler(type, context, message);
}

} // namespace

TGuiSession::TGuiSession() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(QuietHandler);
    application_ = std::make_unique<QGuiApplication>(argumentCount, arguments);
}

TGuiSession::~TGuiSession() {
    application_.reset();
    qInstallMessageHandler(defaultHandler);
}
