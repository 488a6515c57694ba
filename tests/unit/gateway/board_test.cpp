/*
 * Runs convertBoard over a table of board paths and compares both results: the area tag it writes
 * and the flag it returns, which is true for the boards under /FIDO/.
 */
#include "gateway/board.h"

#include <gtest/gtest.h>

#include <string>

#include "converter_fixture.h"
#include "gateway/config.h"
#include "gateway/lists.h"

namespace {

class BoardTest : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        areaTable.push_back({"FLEA.GER", "/FIDO/FLEA_GER"});
        // This board lies outside /FIDO/, so /z-netz/test/liste yields its listed tag Z.TEST while
        // the returned flag is still false.
        areaTable.push_back({"Z.TEST", "/Z-NETZ/TEST/LISTE"});
    }
};

TEST_F(BoardTest, Boards) {
    struct Case {
        const char* board;
        bool convertdot;
        bool underPrefix;
        const char* tag;
    } cases[] = {
        {"/FIDO/ABC", false, true, "ABC"},
        {"/fido/flea_ger", false, true, "FLEA.GER"},  // from the area list
        {"/FIDO/OTHER_AREA", false, true, "OTHER_AREA"},
        {"/FIDO/OTHER_AREA", true, true, "OTHER.AREA"},
        {"/Z-NETZ/TEST", false, false, "/Z-NETZ/TEST"},
        {"/z-netz/test/liste", false, false, "Z.TEST"},
        {"/FIDO/gr\x81n", false, true, "GR\x9AN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        gatewayConfig.convertdot = c.convertdot;
        std::string tag;
        EXPECT_EQ(convertBoard(c.board, tag), c.underPrefix);
        EXPECT_EQ(tag, c.tag);
    }
}

}  // namespace
