#pragma once
// The one place where a failing handler is reported, in place of a platform's top-level
// exception handler: the handler is abandoned, the user sees the message, the program runs on.
#include <exception>
#include <functional>

#include <QString>

// The message as the user sees it: text that came from the solution file is 8-bit and shown as
// Latin-1 byte for byte; our own texts are UTF-8.
QString ErrorText(const std::exception& error);

// A full stop is added when the last character sorts after it (")" does not, "e" does).
QString WithFullStop(QString message);

// Ends any mouse capture, so that a slider drag or a held arrow stops before the box opens.
void CancelMouseCapture();

// Cancels mouse capture and shows message, with its full stop, in a modal error box.
void ReportError(const QString& message);

// Runs handler; any exception it throws is reported and goes no further.
void RunReported(const std::function<void()>& handler);
