// Key names and the input manager's default axes and stored form.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

namespace
{
// Code 0 means that no key matched, so those rows check only the direction from name to code.
// Several names can lead there, and there is no single name to convert back to.
TEST(KeyNames, CodesAndNamesConvertBothWays)
{
    // Joystick buttons are laid out 20 to a joystick from 330, with the unnumbered joystick first:
    // joystick 11 button 19 is 330 + 11 * 20 + 19 = 569. Joystick 12 is past the last one and
    // gives 0.
    const struct
    {
        const char* name;
        int code;
    } cases[] = {{"mouse 0", 323},
                 {"joystick 11 button 19", 569},
                 {"joystick 12 button 0", 0},
                 {"world 95", 255},
                 {"[0]", 256},
                 {"space", 32},
                 {"A", 0},
                 {"Space", 0},
                 {"%", 0},
                 {"", 0},
                 {"joystick button 0", 330},
                 {"left cmd", 310}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.code, StringToKey(c.name)) << c.name;
        if (c.code != 0)
        {
            EXPECT_EQ(c.name, KeyToString(c.code));
        }
    }
    // Codes inside the range can lack a name: 37 and 65 are the character codes of "%" and "A",
    // both refused above.
    EXPECT_EQ("", KeyToString(37));
    EXPECT_EQ("", KeyToString(65));
    int named = 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
        named += !KeyToString(code).empty();
    // The total changes if a name is added or lost anywhere in the range, including codes not
    // listed above.
    EXPECT_EQ(478, named);
}

class InputManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
};

TEST_F(InputManagerTest, DefaultAxesFollowTheTable)
{
    InputManager* input = static_cast<InputManager*>(Object::Produce(ClassID(InputManager)));
    ASSERT_NE(nullptr, input);
    const std::vector<InputAxis>& axes = input->GetAxes();
    ASSERT_EQ(18u, axes.size());
    EXPECT_EQ("Horizontal", axes[0].m_Name);
    EXPECT_EQ(StringToKey("right"), axes[0].positiveButton);
    EXPECT_EQ(StringToKey("a"), axes[0].altNegativeButton);
    EXPECT_TRUE(axes[0].snap);
    EXPECT_FLOAT_EQ(3.0f, axes[0].sensitivity);
    // Code 323 is "mouse 0", so this is "mouse 2".
    EXPECT_EQ(323 + 2, axes[4].altPositiveButton);
    EXPECT_EQ(1, axes[8].type);
    EXPECT_EQ(2, axes[8].axis);
    EXPECT_FLOAT_EQ(0.0f, axes[8].dead);
    EXPECT_EQ(2, axes[10].type);
    EXPECT_TRUE(axes[10].invert);
    EXPECT_FLOAT_EQ(0.19f, axes[10].dead);
    EXPECT_EQ("Cancel", axes[17].m_Name);
    // One past "joystick button 0" at 330, so joystick button 1.
    EXPECT_EQ(331, axes[17].altPositiveButton);
    EXPECT_FALSE(input->ShouldQuit());
    // The call only raises a flag and returns; it does not end the process.
    input->QuitApplication();
    EXPECT_TRUE(input->ShouldQuit());
    DestroySingleObject(input);
}
} // namespace
