// The settings dialog's arrangement for each model and its place on the main window, without a display.
#include <gtest/gtest.h>

#include "core/device_rules.h"
#include "ui/logic/settings_layout.h"

namespace alt::ui {
namespace {

// At most one model group is visible, and the main group starts below it: the HX group ends at 15
// + 130 = 145 and the main group starts at 151. With no model group, the main group moves up to 8
// and the window shrinks to 510.
TEST(SettingsLayout, ArrangesTheGroupsForTheModel) {
    struct Case {
        uint8_t status;
        bool ovix, hx, q2b;
        int mainTop, height;
    };
    for (const Case& c :
         {Case{0x00, false, false, false, 8, 510}, Case{0x10, false, true, false, 151, 655},
          Case{0x20, false, false, true, 151, 655}, Case{0x30, true, false, false, 205, 707}}) {
        SettingsLayout l;
        ArrangeForModel(l, ModelOf(c.status & 0x70));
        EXPECT_EQ(l.GroupBox_Ovix.visible, c.ovix);
        EXPECT_EQ(l.GroupBox_HX.visible, c.hx);
        EXPECT_EQ(l.GroupBox_Q2B.visible, c.q2b);
        // The rectangles are checked for hidden groups too, since only visibility changes with the
        // model. HX and Q2B can share one place because they are never shown together.
        EXPECT_EQ(l.GroupBox_Ovix.rect, (Rect{32, 13, 130, 181}));
        EXPECT_EQ(l.GroupBox_HX.rect, (Rect{32, 15, 130, 130}));
        EXPECT_EQ(l.GroupBox_Q2B.rect, (Rect{32, 15, 130, 130}));
        EXPECT_EQ(l.GroupBox_Main.rect.top, c.mainTop);
        EXPECT_EQ(l.outerWidth, 215);
        EXPECT_EQ(l.outerHeight, c.height);
    }
}

// The group shown follows the model the firmware bytes give, as the settings read derives it.
TEST(SettingsLayout, TheGroupFollowsTheModelOfTheFirmware) {
    // Serial, year and minor all count: 21/4 is Q2B for serial 1500 but shows no group for 2500,
    // and 25/12 is HX while 25/13 shows none. A high minor alone is not enough, as 15/255 shows.
    const struct {
        uint16_t serial;
        uint8_t year, minor;
        bool ovix, hx, q2b;
    } cases[] = {
        {1500, 21, 4, false, false, true},    {1500, 25, 12, false, true, false},
        {1500, 25, 13, false, false, false},  {1500, 25, 210, true, false, false},
        {1500, 15, 255, false, false, false}, {2500, 20, 5, false, false, false},
        {2500, 24, 205, true, false, false},  {2500, 21, 4, false, false, false},
    };
    for (const auto& c : cases) {
        DeviceIdentity device;
        device.SetFirmware(c.serial, c.year, c.minor);
        SettingsLayout l;
        ArrangeForModel(l, device.Model());
        // The unary plus prints the byte fields as numbers; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(l.GroupBox_Ovix.visible, c.ovix) << c.serial << "/" << +c.year << "/" << +c.minor;
        EXPECT_EQ(l.GroupBox_HX.visible, c.hx) << c.serial << "/" << +c.year << "/" << +c.minor;
        EXPECT_EQ(l.GroupBox_Q2B.visible, c.q2b) << c.serial << "/" << +c.year << "/" << +c.minor;
    }
}

// The offset is half the size difference, and it goes negative when the dialog is larger than its
// parent. (200 - 215) / 2 is -7 and (600 - 707) / 2 is -53, where rounding down would give -8 and
// -54.
TEST(CentredOn, HalvesTowardZero) {
    EXPECT_EQ(CentredOn({100, 50, 800, 600}, 215, 702), (Point{392, -1}));
    EXPECT_EQ(CentredOn({0, 0, 200, 600}, 215, 707), (Point{-7, -53}));
}

} // namespace
} // namespace alt::ui
