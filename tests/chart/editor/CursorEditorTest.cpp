// The mouse cursor chooser: cursor names, the engine's hand, cursor files loaded into free
// numbers with their hot spots, and numbers no cursor answers to.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "chart/core/ZebProcs.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds cursor files byte by byte, loads them through the cursor dialog and checks which number,
// picture and hot spot come back. CursorFile lays out one picture with the little-endian put
// helpers, and AnimatedCursor wraps such pictures in RIFF chunks. The fixture answers the open
// dialog with fileToOpen, so a test sets that field before it starts a load. Loaded cursors stay
// in the global Screen, so the fixture empties their numbers after each test.
void put16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void put32(Bytes& b, std::uint32_t v)
{
    // The low half goes first to keep the whole value little-endian: 40 is stored as the bytes 28
    // 00 00 00 in hexadecimal.
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A cursor file of one width x width picture: 1-bit colours (black, white) or 32-bit with alpha; the
// top-left quarter shows (black or opaque red), the rest is see-through.
Bytes CursorFile(int width, int hotX, int hotY, int bits)
{
    Bytes dib;
    put32(dib, 40);
    put32(dib, static_cast<std::uint32_t>(width));
    // The header's height counts the colour rows and the mask rows together, so a 32-pixel cursor
    // states 64 here and 32 in the directory entry below.
    put32(dib, static_cast<std::uint32_t>(width * 2));
    put16(dib, 1);
    put16(dib, static_cast<unsigned>(bits));
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    // At 1 bit a pixel is an index into this two-colour table. The colour rows are left all zero
    // at this depth, so each pixel is index 0, black, and the mask alone decides what shows.
    if (bits == 1) {
        put32(dib, 0x000000);
        put32(dib, 0xFFFFFF);
    }
    // Rows are padded to whole 4-byte units. Width 16 at 1 bit gives (16 + 31) / 32 * 4 = 4 bytes,
    // two of them padding; width 32 at 32 bits gives 128.
    const int stride = (width * bits + 31) / 32 * 4, maskStride = (width + 31) / 32 * 4;
    for (int row = width - 1; row >= 0; --row) {  // bottom-up
        Bytes line(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const bool shown = x < width / 2 && row < width / 2;
            if (bits == 32 && shown) {
                // A 32-bit pixel is stored as blue, green, red, alpha, so offsets 2 and 3 make it
                // opaque red.
                line[static_cast<std::size_t>(x * 4 + 2)] = 0xFF;
                line[static_cast<std::size_t>(x * 4 + 3)] = 0xFF;
            }
        }
        dib.insert(dib.end(), line.begin(), line.end());
    }
    for (int row = width - 1; row >= 0; --row) {
        Bytes line(static_cast<std::size_t>(maskStride), 0);
        // A set mask bit means see-through, and the leftmost pixel is the highest bit of its byte.
        // At width 16 the top row becomes 00 FF, which shows the left eight pixels.
        for (int x = 0; x < width; ++x)
            if (!(x < width / 2 && row < width / 2)) line[static_cast<std::size_t>(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        dib.insert(dib.end(), line.begin(), line.end());
    }
    Bytes file;
    put16(file, 0);
    put16(file, 2);
    put16(file, 1);
    file.push_back(std::uint8_t(width));
    file.push_back(std::uint8_t(width));
    file.push_back(0);
    file.push_back(0);
    // In a cursor's directory entry these two fields hold the hot spot; an icon file uses the same
    // place for planes and bit depth.
    put16(file, static_cast<unsigned>(hotX));
    put16(file, static_cast<unsigned>(hotY));
    put32(file, static_cast<std::uint32_t>(dib.size()));
    // The picture starts right after the 6-byte file header and this single 16-byte entry, hence
    // offset 22.
    put32(file, 22);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// An animated cursor: a header chunk, then a frame list holding the given frames.
Bytes AnimatedCursor(const std::vector<Bytes>& frames)
{
    Bytes list;
    putTag(list, "fram");
    for (const Bytes& f : frames) {
        putTag(list, "icon");
        // The chunk size leaves out the padding byte that follows an odd-sized frame, since RIFF
        // chunks start at even offsets.
        put32(list, static_cast<std::uint32_t>(f.size()));
        list.insert(list.end(), f.begin(), f.end());
        if (f.size() % 2) list.push_back(0);
    }
    Bytes body;
    putTag(body, "ACON");
    putTag(body, "anih");
    put32(body, 36);
    body.resize(body.size() + 36, 0);
    putTag(body, "LIST");
    // The list's size includes its "fram" tag, so a list without frames still counts 4 bytes.
    put32(body, static_cast<std::uint32_t>(list.size()));
    body.insert(body.end(), list.begin(), list.end());
    Bytes file;
    putTag(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct CursorChooser : ::testing::Test {
    std::filesystem::path folder;
    TDialogHandler oldDialogs;
    String fileToOpen;

    void SetUp() override
    {
        RegisterEditorButtons();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-cursors-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        // The handler reads fileToOpen when the dialog is asked for, so a test can change the file
        // between two loads.
        oldDialogs = SetDialogHandler([this](const TDialogRequest& r) {
            if (r.Kind != dkOpenDialog) return IDOK;
            *r.Value = fileToOpen;
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetDialogHandler(oldDialogs);
        // Frees the nine numbers after the hand. Without this the next test would not find
        // crZebHand + 1 free, which the expected slots rely on.
        for (int slot = crZebHand + 1; slot < crZebHand + 10; ++slot) Screen->SetCursors(slot, 0);
        std::filesystem::remove_all(folder);
    }
    String Write(const char* name, const Bytes& bytes)
    {
        const auto path = folder / name;
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
};

TEST_F(CursorChooser, NamesAndNumbers)
{
    TComboFlat combo(nullptr);
    FillCursorCombo(combo, crZebHand);
    EXPECT_EQ(combo.Text(), "ZebHand");
    EXPECT_GE(combo.Items()->IndexOf("HandPoint"), 0);
    EXPECT_LT(combo.Items()->IndexOf("crArrow"), 0);
    SelectComboCursor(combo, crHourGlass);
    EXPECT_EQ(combo.Text(), "HourGlass");
    // A number without a name clears the selection instead of leaving HourGlass selected.
    SelectComboCursor(combo, 2099);
    EXPECT_EQ(combo.ItemIndex(), -1);
    const struct {
        const char* name;
        TCursor cursor;
    } names[] = {{"ZebHand", crZebHand}, {"Cross", crCross}, {"Default", crDefault}, {"Nothing", 7}};
    // The first argument is the fallback: "Nothing" is no cursor name, so the 7 passed in comes
    // back.
    for (const auto& n : names) EXPECT_EQ(NameToCursor(7, n.name), n.cursor) << n.name;
    EXPECT_EQ(CursorToIdentName(crZebHand), "crZebHand");
    EXPECT_EQ(CursorToIdentName(2099), "");
}

TEST_F(CursorChooser, OpensOnTheHandAndReturnsTheLastChoice)
{
    TObject owner;
    // The inner scope ends the first modal hook before the second one below is set up.
    const TCursor chosen = [&] {
        OnNextModal<TMouseCursorEdit> modal([](TMouseCursorEdit& d) {
            EXPECT_EQ(d.CBCursor->Text(), "ZebHand");
            EXPECT_FALSE(d.ImageCursor->Picture()->Graphic() == nullptr);
            EXPECT_TRUE(d.BLoad->Visible());
            int changes = 0;
            d.OnChange = [&](TMouseCursorEdit&) { ++changes; };
            d.CBCursor->UserSelected(d.CBCursor->Items()->IndexOf("Cross"));
            EXPECT_EQ(d.Cursor(), crCross);
            EXPECT_EQ(changes, 1);
            return mrCancel;  // the close box
        });
        // The choice comes back even though the dialog was closed with mrCancel, so closing does
        // not undo it.
        return EditCursor(&owner, crZebHand);
    }();
    EXPECT_EQ(chosen, crCross);
    // Without an object there is nothing to load a cursor for.
    OnNextModal<TMouseCursorEdit> modal([](TMouseCursorEdit& d) {
        EXPECT_FALSE(d.BLoad->Visible());
        return mrCancel;
    });
    EXPECT_EQ(EditCursor(nullptr, crHandPoint), crHandPoint);
}

TEST_F(CursorChooser, LoadedFilesTakeTheNextFreeNumbersWithTheirHotSpots)
{
    const String first = Write("first.cur", CursorFile(32, 3, 5, 32));
    // The two frames differ in size and hot spot, so the checks below can tell which one was used:
    // 16 wide with hot spot 7, 2 is the first frame.
    const String second = Write("second.ani", AnimatedCursor({CursorFile(16, 7, 2, 1), CursorFile(32, 0, 0, 1)}));
    TObject owner;
    // The first cursor stays registered during the second round, which is why the second file gets
    // crZebHand + 2.
    for (const auto& [file, slot] : {std::pair{first, crZebHand + 1}, std::pair{second, crZebHand + 2}}) {
        fileToOpen = file;
        OnNextModal<TMouseCursorEdit> modal([&](TMouseCursorEdit& d) {
            testkit::Click(*d.BLoad);
            EXPECT_EQ(d.Cursor(), slot);
            EXPECT_EQ(d.CBCursor->ItemIndex(), -1);
            EXPECT_NE(d.ImageCursor->Picture()->Graphic(), nullptr);
            return mrCancel;
        });
        EXPECT_EQ(EditCursor(&owner, crDefault), slot);
    }
    const struct {
        TCursor slot;
        int width, hotX, hotY;
        std::uint32_t topLeft;
    } loaded[] = {{crZebHand + 1, 32, 3, 5, 0xFFFF0000u}, {crZebHand + 2, 16, 7, 2, 0xFF000000u}};
    for (const auto& l : loaded) {
        TCursorImage image;
        ASSERT_TRUE(CursorHandleImage(Screen->Cursors(l.slot), image)) << l.slot;
        EXPECT_EQ(image.Width, l.width);
        EXPECT_EQ(image.HotX, l.hotX);
        EXPECT_EQ(image.HotY, l.hotY);
        EXPECT_EQ(image.Argb[0], l.topLeft);
        // The last pixel is the bottom right corner, outside the shown quarter, so its alpha must
        // be 0.
        EXPECT_EQ(image.Argb.back() >> 24, 0u) << "masked corner shows";
    }
    EXPECT_EQ(FirstFreeCursorIndex(), crZebHand + 3);
}

TEST_F(CursorChooser, UnreadableFilesAndUnknownNumbersChangeNothing)
{
    Bytes truncated = CursorFile(32, 0, 0, 32);
    // The cut at 100 bytes falls after the 22 bytes of directory and 40 of header, leaving 38
    // bytes of pixel data out of 4096.
    truncated.resize(100);
    const struct {
        const char* name;
        Bytes bytes;
    } bad[] = {{"text.cur", {'h', 'e', 'l', 'l', 'o'}}, {"short.cur", truncated}, {"empty.ani", AnimatedCursor({})}};
    TObject owner;
    for (const auto& b : bad) {
        fileToOpen = Write(b.name, b.bytes);
        OnNextModal<TMouseCursorEdit> modal([&](TMouseCursorEdit& d) {
            try {
                // The handler is called directly so that its exception arrives in this try block;
                // the message must name the file.
                d.BLoadClick(d.BLoad);
                ADD_FAILURE() << b.name;
            } catch (const EInvalidGraphic& e) {
                EXPECT_NE(e.Message().find(b.name), String::npos) << e.Message();
            }
            EXPECT_EQ(d.Cursor(), crCross);
            return mrCancel;
        });
        EXPECT_EQ(EditCursor(&owner, crCross), crCross);
        // A failed load must not use up a number, so the first one after the hand is still free in
        // each round.
        EXPECT_EQ(FirstFreeCursorIndex(), crZebHand + 1);
    }
    // A number saved with a chart whose loaded cursor is gone: kept, shown as no name and no picture.
    OnNextModal<TMouseCursorEdit> modal([](TMouseCursorEdit& d) {
        EXPECT_EQ(d.CBCursor->ItemIndex(), -1);
        EXPECT_EQ(d.ImageCursor->Picture()->Graphic(), nullptr);
        return mrCancel;
    });
    EXPECT_EQ(EditCursor(&owner, crZebHand + 5), crZebHand + 5);
}

}  // namespace
