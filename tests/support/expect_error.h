#pragma once
// Checks that an action fails with one kind of error and its exact message, so that a table of
// failing inputs reads one row to a line:
//     EXPECT_TRUE(ThrowsError<ReplayError>([&] { ReplaySolution(c.rows); }, c.message));
// For what the error carries besides its text, CaughtError hands over the error itself.
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace pelk::test {

// The error of type Error that action threw; nothing when it threw none (or something else,
// which is then reported as a failure of the calling test).
template <class Error, class Action>
std::optional<Error> CaughtError(Action&& action) {
    try {
        action();
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "expected " << typeid(Error).name() << ", got " << typeid(other).name() << ": "
                      << other.what();
    }
    return std::nullopt;
}

// Success when action throws an Error whose message is message. The message is compared as a C
// string, as a user would read it.
template <class Error, class Action>
::testing::AssertionResult ThrowsError(Action&& action, std::string_view message) {
    try {
        action();
    } catch (const Error& error) {
        if (std::string_view(error.what()) == message) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the message was \"" << error.what() << "\", expected \"" << message
                                             << "\"";
    } catch (const std::exception& other) {
        return ::testing::AssertionFailure() << "expected " << typeid(Error).name() << " \"" << message << "\", got "
                                             << typeid(other).name() << " \"" << other.what() << "\"";
    }
    return ::testing::AssertionFailure() << "no error; expected " << typeid(Error).name() << " \"" << message << "\"";
}

}  // namespace pelk::test
