/*
 * Checks how a setting's value is cut into words and how a directory name gets its closing slash.
 */
#include "gateway/config_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// A run of separators counts as one cut. A leading run yields one empty first word, a trailing run
// yields nothing, and words behind the ninth are dropped.
TEST(SplitWords, CutsAtBlanksTabsCommasAndSemicolons) {
    const struct {
        std::string value;
        Words expected;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a b\tc,d;e", {"a", "b", "c", "d", "e"}},
        {"a , ;\t b", {"a", "b"}},
        {"a b ", {"a", "b"}},
        {",a", {"", "a"}},
        {"; ,a", {"", "a"}},
        {"1 2 3 4 5 6 7 8 9 10 11", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The old entry must be gone afterwards, also for the empty value, which adds no words
        // itself.
        Words words = {"stale"};
        splitWords(c.value, words);
        EXPECT_EQ(words, c.expected);
    }
}

TEST(AppendBackslash, AppendsASlashOnlyWhereNeeded) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"dir", "dir/"},
        {"c:\\dir", "c:\\dir/"},
        {"c:\\dir\\", "c:\\dir\\"},
        {"/var/dir/", "/var/dir/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string text = c.in;
        appendBackslash(text);
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
