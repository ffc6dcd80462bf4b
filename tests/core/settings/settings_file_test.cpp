/*
 * Exercises reading and writing the settings as an INI section held in an in-memory store. A test
 * fills the store with raw text, reads it through the profile and compares typed values, or writes
 * a Settings and compares the exact bytes left in the file. Placement is read one value at a time,
 * since the default position depends on the size already applied. Missing keys, unreadable text
 * and out-of-range numbers each have their own outcome, and the tests keep these apart.
 */
#include "core/settings/settings_file.h"

#include <gtest/gtest.h>

#include "tests/support/memory_file_store.h"

namespace tavelnor {
namespace {

// The values are 15 units to a pixel: 640 x 15 = 9600 and 480 x 15 = 7200. Most expected
// placements below are worked from these two numbers.
constexpr ScreenSize Screen640x480{.width = 9600, .height = 7200};
// The high bit is set, so as a signed 32-bit number the colour is negative: 0x80000008 - 2^32 =
// -2147483640. It is stored in the file in that signed form.
constexpr std::int32_t SystemWindowText = -2147483640;  // 0x80000008

class SettingsFileTest : public ::testing::Test {
 protected:
  // Replaces the whole file, so a loop over cases carries nothing from one case into the next. The
  // contents must include the section header, and lines end in CR LF.
  void WriteFile(TextView contents) { store.files[file] = Text(contents); }

  MemoryFileStore store;
  const std::string file = "tavelnor.ini";
  // Must stay declared after file and store: members are initialized in declaration order, and
  // this one is built from both.
  const PrivateProfile profile{file, store};

  // Reads the placement the way the load does: each value is applied to the window before the
  // basis of the next default is taken from it.
  WindowGeometry LoadPlacement(ScreenSize screen) const {
    WindowGeometry window{.top = 0, .left = 0, .width = 4000, .height = 3000};  // before loading
    // Captures window by reference, so each call hands over the values assigned so far and not the
    // starting ones.
    auto basis = [&] { return PlacementBasis{screen, window}; };
    // The size must be read before the position. With no stored values the height becomes 5760 and
    // the top (7200 - 5760) / 2 = 720; reading the top first would centre the starting height of
    // 3000 and give 2100.
    window.height = ReadPlacement(profile, HeightKey, basis());
    window.width = ReadPlacement(profile, WidthKey, basis());
    window.top = ReadPlacement(profile, TopKey, basis());
    window.left = ReadPlacement(profile, LeftKey, basis());
    return window;
  }
};

void ExpectPlacement(const WindowGeometry& actual, const WindowGeometry& expected) {
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.height, expected.height);
  EXPECT_EQ(actual.width, expected.width);
}

TEST_F(SettingsFileTest, MissingFileReadsEveryDefault) {
  EXPECT_EQ(ReadWindowState(profile), WindowState::Normal);
  ExpectPlacement(LoadPlacement(Screen640x480),
                  {.top = 720, .left = 1920, .width = 5760, .height = 5760});
  EXPECT_EQ(ReadCurrentCode(profile), DocumentCode::ShiftKs);
  EXPECT_EQ(ReadFontNames(profile), (PerDocumentCode<Text>{"", "", ""}));
  const TextAttributes text = ReadTextAttributes(profile);
  EXPECT_EQ(text.size, 12);
  EXPECT_FALSE(text.bold || text.italic || text.strikethrough || text.underline);
  EXPECT_EQ(text.color, SystemWindowText);
  // Reading must leave no file behind; defaults are returned, not stored.
  EXPECT_FALSE(store.files.contains(file));
}

TEST_F(SettingsFileTest, PlacementDefaultsFollowTheScreenAndEarlierValues) {
  struct Case {
    const char* name;
    ScreenSize screen;
    Text entries;
    WindowGeometry expected;
  };
  // The default height is 80% of the screen and the default width 60%; top and left then centre
  // the size in force. A stored height of 6000 thus moves the top to (7200 - 6000) / 2 = 600 but
  // leaves the left at 1920. Halves round to the even neighbour: a screen height of 7215 gives
  // 5772 and 721.5, read as 722, while 7245 gives 5796 and 724.5, read as 724.
  const Case cases[] = {
      {.name = "Screen640x480",
       .screen = Screen640x480,
       .entries = "",
       .expected = {.top = 720, .left = 1920, .width = 5760, .height = 5760}},
      {.name = "TopFromStoredHeight",
       .screen = Screen640x480,
       .entries = "Height=6000\r\n",
       .expected = {.top = 600, .left = 1920, .width = 5760, .height = 6000}},
      {.name = "LeftFromStoredWidth",
       .screen = Screen640x480,
       .entries = "Width=9000\r\n",
       .expected = {.top = 720, .left = 300, .width = 9000, .height = 5760}},
      {.name = "StoredValuesWin",
       .screen = Screen640x480,
       .entries = "Top=-15\r\nLeft=30\r\nHeight=100\r\nWidth=200\r\n",
       .expected = {.top = -15, .left = 30, .width = 200, .height = 100}},
      {.name = "HalfTopRoundsUpToEven",
       .screen = {.width = 9615, .height = 7215},
       .entries = "",
       .expected = {.top = 722, .left = 1923, .width = 5769, .height = 5772}},
      {.name = "HalfTopRoundsDownToEven",
       .screen = {.width = 9600, .height = 7245},
       .entries = "",
       .expected = {.top = 724, .left = 1920, .width = 5760, .height = 5796}},
      {.name = "BeyondSixteenBits",
       .screen = {.width = 57600, .height = 32400},
       .entries = "",
       .expected = {.top = 3240, .left = 11520, .width = 34560, .height = 25920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("[Tavelnor]\r\n" + c.entries);
    ExpectPlacement(LoadPlacement(c.screen), c.expected);
  }
}

TEST_F(SettingsFileTest, CentringUsesTheSizeTheWindowTook) {
  // A window system that refuses the default height leaves its own; the top centres that.
  EXPECT_EQ(ReadPlacement(profile, TopKey, {Screen640x480, {.width = 0, .height = 7000}}), 100);
  // Each position looks only at its own dimension: (9600 - 9000) / 2 = 300, whatever the zero
  // height. The top above likewise ignores the zero width.
  EXPECT_EQ(ReadPlacement(profile, LeftKey, {Screen640x480, {.width = 9000, .height = 0}}), 300);
}

TEST_F(SettingsFileTest, OutOfRangeStateAndCodeReadAsTheFirstValue) {
  struct Case {
    Text stored;
    WindowState state;
    DocumentCode code;
  };
  // Only 0 to 2 are valid for either key. A number outside that range, or text that is no number,
  // falls back to the value stored as 0 and is not clamped to the nearest, so 3 does not become 2.
  const Case cases[] = {
      {"0", WindowState::Normal, DocumentCode::ShiftKs},
      {"1", WindowState::Minimized, DocumentCode::Ks},
      {"2", WindowState::Maximized, DocumentCode::Iso2022Kr},
      {"3", WindowState::Normal, DocumentCode::ShiftKs},
      {"-1", WindowState::Normal, DocumentCode::ShiftKs},
      {"x", WindowState::Normal, DocumentCode::ShiftKs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteFile("[Tavelnor]\r\nWindowState=" + c.stored + "\r\nCurrentCode=" + c.stored + "\r\n");
    EXPECT_EQ(ReadWindowState(profile), c.state);
    EXPECT_EQ(ReadCurrentCode(profile), c.code);
  }
}

TEST_F(SettingsFileTest, TextAttributesFromTheirStoredTexts) {
  struct Case {
    const char* name;
    Text entries;
    TextAttributes expected;
  };
  // An absent key and an unreadable one differ: without FontSize the size is 12, but "large" reads
  // as 0, which is not raised to the smallest size of 1. Likewise an absent FontColor gives the
  // system colour and "red" gives 0. Leading blanks are skipped and text after the number is
  // ignored. The unsigned 2147483656 is 2^32 - 2147483640, so it wraps to the system colour.
  const Case cases[] = {
      {.name = "FractionalSize",
       .entries = "FontSize=13.5\r\n",
       .expected = {.size = 13.5,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = SystemWindowText}},
      // A size the font dialog would not take is read as the nearest it takes.
      {.name = "HugeSizeIsTheLargest",
       .entries = "FontSize=1000000\r\n",
       .expected = {.size = 1638,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = SystemWindowText}},
      {.name = "TinySizeIsTheSmallest",
       .entries = "FontSize=0.25\r\n",
       .expected = {.size = 1,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = SystemWindowText}},
      {.name = "HexadecimalRed",
       .entries = "FontColor=&HFF\r\n",
       .expected = {.size = 12,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = 255}},
      {.name = "AnyNonZeroStyleIsOn",
       .entries = "FontBold=1\r\nFontItalic=-1\r\nFontStrikethru=7\r\nFontUnderline=0\r\n",
       .expected = {.size = 12,
                    .bold = true,
                    .italic = true,
                    .strikethrough = true,
                    .underline = false,
                    .color = SystemWindowText}},
      {.name = "StyleNotANumberIsOff",
       .entries = "FontBold=on\r\n",
       .expected = {.size = 12,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = SystemWindowText}},
      {.name = "SizeNotANumberIsZero",
       .entries = "FontSize=large\r\n",
       .expected = {.size = 0,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = SystemWindowText}},
      {.name = "SizeAfterBlanksAndBeforeUnit",
       .entries = "FontSize=  10.5pt\r\n",
       .expected = {.size = 10.5,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = SystemWindowText}},
      {.name = "ColorAsUnsignedDecimal",
       .entries = "FontColor=2147483656\r\n",
       .expected = {.size = 12,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = SystemWindowText}},
      {.name = "ColorFractionRoundsToEven",
       .entries = "FontColor=254.5\r\n",
       .expected = {.size = 12,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = 254}},
      {.name = "ColorNotANumberIsBlack",
       .entries = "FontColor=red\r\n",
       .expected = {.size = 12,
                    .bold = false,
                    .italic = false,
                    .strikethrough = false,
                    .underline = false,
                    .color = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("[Tavelnor]\r\n" + c.entries);
    const TextAttributes text = ReadTextAttributes(profile);
    // Exact comparison works here because sizes such as 13.5 and 10.5 have exact binary forms.
    EXPECT_EQ(text.size, c.expected.size);
    EXPECT_EQ(text.bold, c.expected.bold);
    EXPECT_EQ(text.italic, c.expected.italic);
    EXPECT_EQ(text.strikethrough, c.expected.strikethrough);
    EXPECT_EQ(text.underline, c.expected.underline);
    EXPECT_EQ(text.color, c.expected.color);
  }
}

TEST_F(SettingsFileTest, FontNamesCutTo254BytesByTrimNul) {
  const Text name300(300, 'N');
  // The cut at 254 bytes falls between the two blanks, leaving 253 letters and one blank, which
  // trimming then removes. Trimming before the cut would leave that blank in place, because "tail"
  // still follows it.
  const Text blankAtCut = Text(253, 'B') + "  tail";
  WriteFile("[Tavelnor]\r\nKWFontName=" + name300 + "\r\nKSFontName=" + blankAtCut +
            "\r\nOtherFontName=\x82\x6c\x82\x72 \x96\xbe\x92\xa9\r\n");
  // The names come back in the order KW, KS, Other, whatever their order in the file. The blank
  // inside the third name stays, as only trailing ones are dropped.
  EXPECT_EQ(ReadFontNames(profile), (PerDocumentCode<Text>{Text(254, 'N'), Text(253, 'B'),
                                                         "\x82\x6c\x82\x72 \x96\xbe\x92\xa9"}));
}

// Hand-edited placements beyond any screen are pulled back: a window at most as large as the
// screen, its corner within a screen's extent of it.
TEST_F(SettingsFileTest, PlacementOutsideItsRangeIsClamped) {
  // Sizes are held to 0 up to the screen's size, positions to minus one screen up to two screens:
  // top from -7200 to 14400, left from -9600 to 19200. The last case sits exactly on the limits
  // and must come through unchanged. In the first, the absent left and width still get their
  // defaults, 1920 and 5760.
  const struct {
    const char* ini;
    WindowGeometry expected;  // top, left, width, height
  } cases[] = {
      {"[Tavelnor]\r\nTop=99999999\r\nHeight=2147483647\r\n", {14400, 1920, 5760, 7200}},
      {"[Tavelnor]\r\nLeft=-2147483648\r\nWidth=-5\r\n", {720, -9600, 0, 5760}},
      {"[Tavelnor]\r\nTop=-7200\r\nLeft=19200\r\nWidth=9600\r\nHeight=0\r\n",
       {-7200, 19200, 9600, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    WriteFile(c.ini);
    ExpectPlacement(LoadPlacement(Screen640x480), c.expected);
  }
}

// The four placement numbers all differ, so a value written under the wrong key shows up in the
// comparisons. They also lie within Screen640x480, so reading them back does not clamp them.
Settings SampleSettings() {
  Settings settings;
  settings.windowState = WindowState::Normal;
  settings.placement = {.top = 645, .left = 1230, .width = 6015, .height = 5910};
  // Positional order is size, bold, italic, strikethrough, underline, color; swapping two of the
  // flags would still compile.
  settings.text = {13.5, true, false, true, false, SystemWindowText};
  settings.fontNames = {"\x83\x53\x83\x56\x83\x62\x83\x4e", "Gulim", ""};
  settings.currentCode = DocumentCode::Ks;
  return settings;
}

TEST_F(SettingsFileTest, WriteIntoMissingFileCreatesItInCloseOrder) {
  WriteSettings(profile, SampleSettings());
  // The comparison fixes order and form together: height comes before width, true is stored as -1
  // and false as 0, and an empty font name still gets its line.
  EXPECT_EQ(store.files[file],
            "[Tavelnor]\r\n"
            "WindowState=0\r\nTop=645\r\nLeft=1230\r\nHeight=5910\r\nWidth=6015\r\n"
            "FontSize=13.5\r\nFontBold=-1\r\nFontItalic=0\r\nFontStrikethru=-1\r\n"
            "FontUnderline=0\r\nFontColor=-2147483640\r\n"
            "KWFontName=\x83\x53\x83\x56\x83\x62\x83\x4e\r\nKSFontName=Gulim\r\nOtherFontName=\r\n"
            "CurrentCode=1\r\n");
}

TEST_F(SettingsFileTest, WrittenValuesReadBack) {
  const Settings written = SampleSettings();
  WriteSettings(profile, written);
  EXPECT_EQ(ReadWindowState(profile), written.windowState);
  // The window part can be left at zero because the keys are stored and no default is worked out.
  // The screen still matters, as it sets the limits for clamping.
  const PlacementBasis anyBasis{Screen640x480, {}};
  EXPECT_EQ(ReadPlacement(profile, TopKey, anyBasis), written.placement.top);
  EXPECT_EQ(ReadPlacement(profile, LeftKey, anyBasis), written.placement.left);
  EXPECT_EQ(ReadPlacement(profile, HeightKey, anyBasis), written.placement.height);
  EXPECT_EQ(ReadPlacement(profile, WidthKey, anyBasis), written.placement.width);
  const TextAttributes text = ReadTextAttributes(profile);
  EXPECT_EQ(text.size, written.text.size);
  EXPECT_EQ(text.bold, written.text.bold);
  EXPECT_EQ(text.strikethrough, written.text.strikethrough);
  EXPECT_EQ(text.color, written.text.color);
  EXPECT_EQ(ReadFontNames(profile), written.fontNames);
  EXPECT_EQ(ReadCurrentCode(profile), written.currentCode);
}

TEST_F(SettingsFileTest, CloseStoresWhatTheLoadReadInStoredForms) {
  // Hand-edited forms, a foreign section, a comment and case-blind names in the file.
  WriteFile("[Mail]\r\nFontBold=1\r\n\r\n[TAVELNOR]\r\n; set by hand\r\n"
            "fontsize = 13.5\r\nFONTBOLD=1\r\nFontColor=&HFF\r\n");
  Settings settings = SampleSettings();
  settings.text = ReadTextAttributes(profile);
  EXPECT_EQ(settings.text.size, 13.5);
  EXPECT_TRUE(settings.text.bold);
  EXPECT_EQ(settings.text.color, 255);
  // Changed after the load so that the write has a new value to put in place of the stored 13.5.
  settings.text.size = 12;
  WriteSettings(profile, settings);
  // Keys already present keep their place, spelling and spacing and get only a new value: 1
  // becomes -1 and &HFF becomes 255. Absent keys follow at the end of the section in the usual
  // write order. The FontBold under [Mail] must stay 1, as keys are matched only within their own
  // section.
  EXPECT_EQ(store.files[file],
            "[Mail]\r\nFontBold=1\r\n\r\n[TAVELNOR]\r\n; set by hand\r\n"
            "fontsize = 12\r\nFONTBOLD=-1\r\nFontColor=255\r\n"
            "WindowState=0\r\nTop=645\r\nLeft=1230\r\nHeight=5910\r\nWidth=6015\r\n"
            "FontItalic=0\r\nFontStrikethru=0\r\nFontUnderline=0\r\n"
            "KWFontName=\x83\x53\x83\x56\x83\x62\x83\x4e\r\nKSFontName=Gulim\r\nOtherFontName=\r\n"
            "CurrentCode=1\r\n");
}

TEST_F(SettingsFileTest, CloseOutsideNormalStateLeavesTheRectangle) {
  // These numbers differ from those in SampleSettings, so a rectangle written by mistake would be
  // noticed. The uneven spacing around "Top = 100" must survive as well.
  const Text rectangle = "Top = 100\r\nLeft=200\r\nHeight=3000\r\nWidth=4000\r\n";
  for (const WindowState state : {WindowState::Minimized, WindowState::Maximized}) {
    SCOPED_TRACE(static_cast<int>(state));
    WriteFile("[Tavelnor]\r\nWindowState=0\r\n" + rectangle);
    Settings settings = SampleSettings();
    settings.windowState = state;
    WriteSettings(profile, settings);
    const Text written = store.files[file];
    EXPECT_EQ(written.substr(0, 12 + 15 + rectangle.size()),
              "[Tavelnor]\r\nWindowState=" + std::to_string(static_cast<int>(state)) + "\r\n" +
                  rectangle);
    ExpectPlacement(LoadPlacement(Screen640x480),
                    {.top = 100, .left = 200, .width = 4000, .height = 3000});
    EXPECT_EQ(ReadWindowState(profile), state);
  }
}

}  // namespace
}  // namespace tavelnor
