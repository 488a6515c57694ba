// A fresh directory per test, removed afterwards, with helpers to make and read files in it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-unit.XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previous_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    // The full path of a name inside the scratch directory.
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void writeFile(const std::string& name, const std::string& contents) const {
        std::ofstream out(path(name), std::ios::binary);
        out << contents;
    }

    std::string readFile(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool exists(const std::string& name) const {
        struct stat info;
        return lstat(path(name).c_str(), &info) == 0;
    }

    // Makes the scratch directory the current directory for the rest of the test.
    void enter() const { std::filesystem::current_path(dir_); }

    std::string dir_;
    std::filesystem::path previous_;
};
