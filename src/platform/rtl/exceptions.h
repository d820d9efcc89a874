#pragma once

#include <exception>
#include <string>

// The exception family every failure of the tool travels in. Handlers that
// report failures to the user show Message() as it stands.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number of the accepted syntax.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A length or index outside what a container allows.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Memory for a request could not be obtained.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// An arithmetic result that does not fit its type.
class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception("Integer overflow") {}
};

// A failed file operation; ErrorCode() is the pending I/O result that was checked.
class EInOutError : public Exception {
public:
    EInOutError(int errorCode, std::string message)
        : Exception(std::move(message)), errorCode_(errorCode) {}

    int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};
