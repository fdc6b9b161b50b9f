// The one error guard of the window: an error that escapes a user action is shown, not fatal.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <type_traits>

// Runs one user action. An error that escapes it is shown in the error box, a platform error
// with its reason, and the program carries on with the state the action reached.
void Guarded(const std::function<void()>& action);

// The error box: the application title as caption, the error text ending in a full stop, and
// below it, on a line of its own, what more there is to say (the system's reason, where the
// error was met), also ending in a full stop.
void ShowErrorBox(const std::string& text, const std::string& more = "");

// The text with a full stop added when it does not end in one.
std::string WithFullStop(const std::string& text);

// Calls the handler with the arguments when it takes them, and with none otherwise.
template <typename Handler, typename... Args>
void CallHandler(const Handler& handler, const Args&... args) {
    if constexpr (std::is_invocable_v<const Handler&, const Args&...>)
        handler(args...);
    else
        handler();
}

// Connects a signal to a handler that runs guarded. Every signal of the program's windows is
// connected through here, so that a connection without the guard stands out. The handler gets
// the signal's arguments when it takes them and none otherwise.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [handler](const auto&... args) {
        Guarded([&] { CallHandler(handler, args...); });
    });
}

// The same for a member function of the receiver.
template <typename Sender, typename Signal, typename Receiver, typename... Params>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Params...)) {
    return ConnectGuarded(
        sender, signal, static_cast<QObject*>(receiver),
        [receiver, handler](Params... params) { (receiver->*handler)(params...); });
}
