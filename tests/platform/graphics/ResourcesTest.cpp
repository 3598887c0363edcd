/*
 * Exercises the table of named byte blocks built into the program, from registration through
 * lookup by name to reading a block as a stream. A block is found only after its table has been
 * registered, so each test registers what it needs first and does not rely on another having run.
 * The embedded font is also compared with the installed copy, which must therefore be present on
 * the machine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Resources.h"

namespace {

// There is no closing zero, so the size is exactly five and reads must stop after 'e'.
const unsigned char kData[] = {'a', 'b', 'c', 'd', 'e'};
const ResourceBlob kBlobs[] = {{"test/Five.bin", kData, sizeof kData}};

TEST(Resources, LookupIsByNameAndIgnoresCase)
{
    RegisterResources(kBlobs, 1);
    const ResourceBlob* b = FindResource("TEST/five.BIN");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Size, 5u);
    EXPECT_EQ(FindResource("test/six.bin"), nullptr);
}

TEST(Resources, TheDigitFontsAndTheirLicenceAreEmbedded)
{
    RegisterProgramFonts();
    for (const char* name :
         {"fonts/DSEG7Classic-Regular.ttf", "fonts/DSEG7Modern-Regular.ttf", "fonts/DSEG-LICENSE.txt"}) {
        const ResourceBlob* b = FindResource(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_GT(b->Size, 1000u) << name;
    }
    // TrueType files start with version 1.0.
    const ResourceBlob* f = FindResource("fonts/DSEG7Classic-Regular.ttf");
    EXPECT_EQ(f->Data[0], 0);
    EXPECT_EQ(f->Data[1], 1);
    // The embedded bytes are the installed file's, all of them and no more.
    std::ifstream in("/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened also reads as empty, so the test stops here instead of
    // comparing against nothing.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f->Data), f->Size), file);
}

TEST(Resources, ResourceStreamReadsAndRefusesWrites)
{
    RegisterResources(kBlobs, 1);
    TResourceStream s("test/five.bin");
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 3), 3);
    EXPECT_EQ(String(buf, 3), "abc");
    // Asking for more than is left gives the two remaining bytes; at the end a read gives 0 and
    // does not throw.
    EXPECT_EQ(s.Read(buf, 8), 2);
    EXPECT_EQ(s.Read(buf, 8), 0);
    s.SetPosition(1);
    EXPECT_EQ(s.Read(buf, 1), 1);
    EXPECT_EQ(buf[0], 'b');
    EXPECT_THROW(s.WriteBuffer("x", 1), EStreamError);
    try {
        TResourceStream missing("nothing/here");
        FAIL();
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource nothing/here not found");
    }
}

}  // namespace
