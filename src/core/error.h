#pragma once

#include <stdexcept>
#include <string>

namespace cardinex {

// The one exception type of Cardinex. Its message is meant for the user: it names the file
// or item concerned and says what went wrong.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An error about one file: the message starts with the file's path.
class FileError : public Error {
public:
    FileError(const std::string& path, const std::string& problem)
        : Error(path + ": " + problem), path_(path) {}

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace cardinex
