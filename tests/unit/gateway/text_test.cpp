/*
 * Checks that a suffix match ignoring case yields the suffix's offset, where 0 is a match, not a
 * failure.
 */
#include "gateway/text.h"

#include <gtest/gtest.h>

namespace {

TEST(EndsWithIgnoreCase, Positions) {
    EXPECT_EQ(endsWithIgnoreCase("f5.n240.z2.FidoNet.Org", ".fidonet.org"), 10u);
    EXPECT_EQ(endsWithIgnoreCase(".fidonet.org", ".fidonet.org"), 0u);
    EXPECT_FALSE(endsWithIgnoreCase("org", ".fidonet.org"));
    EXPECT_FALSE(endsWithIgnoreCase("f5.fidonet.com", ".fidonet.org"));
}

}  // namespace
