// The Qt application that fonts and painters need, made only by the commands that draw.
#pragma once

#include <memory>

class QGuiApplication;

// A Qt GUI application on the offscreen platform, so that vtx draws the same pixels with or
// without a display and never opens a window. Live while the command draws.
class TGuiSession {
  public:
    TGuiSession();
    ~TGuiSession();
    TGuiSession(const TGuiSession&) = delete;
    TGuiSession& operator=(const TGuiSession&) = delete;

  private:
    std::unique_ptr<QGuiApplication> application_;
};
