// The replay file: what is written reads back the same, a damaged file is refused with the
// line and the byte where it went wrong, and a file of another version says which it was.
#include "platform/device/ReplayFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device/TextFile.h"
#include "tests/support/TestWorld.h"

namespace {
using ReplayFile::ReadResult;

class ReplayFileTest : public TestWorld {
 protected:
  // Builds a valid header line by hand instead of through HeaderLine, so the parser is also tested
  // against fixed text. It ends in a newline, so a test can append its next line directly.
  static std::string Header(const std::string& game = "1.0.0", int version = 1) {
    return "{\"replay\":\"spintops\",\"version\":" + std::to_string(version) + ",\"game\":\"" + game +
           "\",\"seed\":7,\"options\":[\"--autoplay\"],\"screen\":[540,960],\"save\":null,\"preferences\":null}\n";
  }
};

TEST_F(ReplayFileTest, EveryKindOfLineReadsBackAsWritten) {
  ReplayFile::Header h;
  h.gameVersion = "1.0.0";
  // The largest unsigned 32-bit value, which would be spoilt by a signed 32-bit field on the way.
  h.seed = 4294967295u;
  h.options = {"--autoplay-levels", "--matches", "3"};
  h.screen = {1080, 1920};
  // Line breaks and quotes inside the save must be escaped, because the header has to stay on a
  // single line.
  h.save = "{\n  \"Coins\": 5\n}\n";
  std::string text = ReplayFile::HeaderLine(h);
  // Frames may repeat but not go back, as the parser refuses a smaller one. Fractions such as 0.1f
  // and -0.123456789f have no exact short decimal form, so they show whether enough digits are
  // written.
  const std::vector<ReplayFile::Line> lines = {
      {1, ReplayFile::FrameSeconds{0.0171234f}},
      {1, InputEvent(PointerEvent{PointerEvent::Down, 3, {12.25f, 0.1f}})},
      {2, InputEvent(KeyEvent{GameKey::Pause, true, InputDevice::Gamepad})},
      {2, InputEvent(StickEvent{{-0.123456789f, 1}})},
      {5, InputEvent(StrokeEvent{{7.11767578125f, -135.8f}})},
      {9, ReplayFile::FocusChange{false}},
      {9, ReplayFile::ScreenChange{{600, 700}}},
  };
  for (const auto& line : lines) text += ReplayFile::HappeningLine(line.frame, line.what);
  // The end frame may not lie before the last event's frame; 12 comes after 9.
  text += ReplayFile::EndLine(12);

  // The second argument is the version of the running game. It has to equal the header's,
  // otherwise the result is Foreign and no lines are compared.
  ReadResult r = ReplayFile::Parse(text, "1.0.0");
  ASSERT_EQ(r.status, ReadResult::Status::Ok) << r.error;
  EXPECT_EQ(r.replay.header.seed, 4294967295u);
  EXPECT_EQ(r.replay.header.options, h.options);
  EXPECT_EQ(r.replay.header.screen, Vector2(1080, 1920));
  EXPECT_EQ(r.replay.header.save, h.save);
  // Preferences were left unset, and that must come back as absent rather than as empty text.
  EXPECT_FALSE(r.replay.header.preferences);
  EXPECT_EQ(r.replay.frames, 12);
  ASSERT_EQ(r.replay.lines.size(), lines.size());
  // Written again, the same bytes: every number came back exactly.
  std::string again = ReplayFile::HeaderLine(r.replay.header);
  // Comparing the text spares a check for each kind of event: a number that lost precision, or
  // lines in another order, would change the bytes.
  for (const auto& line : r.replay.lines) again += ReplayFile::HappeningLine(line.frame, line.what);
  again += ReplayFile::EndLine(*r.replay.frames);
  EXPECT_EQ(again, text);
}

TEST_F(ReplayFileTest, ARunThatNeverEndedStillReads) {
  // Without an end line the replay is still valid, as after a run that was cut off; frames stays
  // empty, so a caller must check it before using it.
  ReadResult r = ReplayFile::Parse(Header() + "{\"f\":3,\"stroke\":[1,2]}\n", "1.0.0");
  ASSERT_EQ(r.status, ReadResult::Status::Ok) << r.error;
  EXPECT_FALSE(r.replay.frames);
  EXPECT_EQ(r.replay.lines.size(), 1u);
}

TEST_F(ReplayFileTest, AFileOfAnotherVersionSaysWhichItWas) {
  // The second line is not JSON, yet the status is Foreign and not Damaged: the versions are
  // compared before any later line is looked at.
  ReadResult older = ReplayFile::Parse(Header("0.9.0") + "this line is never read\n", "1.0.0");
  EXPECT_EQ(older.status, ReadResult::Status::Foreign);
  EXPECT_EQ(older.error,
            "replay recorded by spintops 0.9.0 (replay format 1); this is spintops 1.0.0 (replay format 1)");
  // Here the game version matches and only the format differs, which is enough to refuse the file.
  ReadResult newer = ReplayFile::Parse(Header("1.0.0", 2), "1.0.0");
  EXPECT_EQ(newer.status, ReadResult::Status::Foreign);
  EXPECT_EQ(newer.error,
            "replay recorded by spintops 1.0.0 (replay format 2); this is spintops 1.0.0 (replay format 1)");
}

// Each damaged file, and where the reader says it went wrong (bytes counted from 1 over the
// whole file).
TEST_F(ReplayFileTest, ADamagedFileIsRefusedWithItsLineAndByte) {
  const std::string h = Header();
  // Bytes count from 1, so the second line begins one past the header's length, newline included.
  const std::size_t second = h.size() + 1;  // the second line's first byte
  struct Case {
    std::string text;
    std::string error;
  };
  // Syntax errors name the byte where parsing stopped, other errors the first byte of their line.
  // In the cut-off stroke line the 21 characters fill second to second + 20, so the missing brace
  // is reported at second + 21. A whole stroke line with its newline is 23 bytes, which puts the
  // third line at second + 23; after the 10 bytes of the end line it starts at second + 10.
  const Case cases[] = {
      {"", "damaged replay at line 1, byte 1: the file is empty"},
      {"{\"replay\":\"other\"}\n", "damaged replay at line 1, byte 1: not a spintops replay"},
      {"[1,2]\n", "damaged replay at line 1, byte 1: not a JSON object"},
      {"{\"replay\":\"spintops\",\"version\":1}\n", "damaged replay at line 1, byte 1: \"game\" is missing"},
      {h + "{\"f\":3,\"stroke\":[1,2]",
       "damaged replay at line 2, byte " + std::to_string(second + 21) +
           ": not JSON: syntax error while parsing object - unexpected end of input; expected '}'"},
      {h + "{\"f\":3,\"stroke\":[1,2}]\n",
       "damaged replay at line 2, byte " + std::to_string(second + 20) +
           ": not JSON: syntax error while parsing array - unexpected '}'; expected ']'"},
      {h + "{\"f\":3,\"stroke\":[1,2]}\n{\"f\":2,\"stroke\":[1,2]}\n",
       "damaged replay at line 3, byte " + std::to_string(second + 23) +
           ": \"f\" is not a frame at or after the one before (3)"},
      {h + "{\"f\":3,\"stroke\":[1]}\n", "damaged replay at line 2, byte " + std::to_string(second) +
                                             ": \"stroke\" is not two numbers from -1000000 to 1000000"},
      {h + "{\"f\":3,\"stick\":[2,0]}\n",
       "damaged replay at line 2, byte " + std::to_string(second) + ": \"stick\" is not two numbers from -1 to 1"},
      {h + "{\"f\":3,\"key\":\"jump\",\"down\":true,\"device\":\"keyboard\"}\n",
       "damaged replay at line 2, byte " + std::to_string(second) + ": \"key\" is not a known one: \"jump\""},
      {h + "{\"f\":3,\"pointer\":\"down\",\"id\":-1,\"at\":[0,0]}\n",
       "damaged replay at line 2, byte " + std::to_string(second) +
           ": \"id\" is not a whole number from 0 to 2147483647"},
      {h + "{\"f\":3,\"dt\":0}\n", "damaged replay at line 2, byte " + std::to_string(second) +
                                       ": \"dt\" is not a frame's length in seconds (above 0, at most 1)"},
      {h + "{\"f\":3,\"jump\":1}\n",
       "damaged replay at line 2, byte " + std::to_string(second) + ": not an event the game records"},
      {h + "\n", "damaged replay at line 2, byte " + std::to_string(second) + ": an empty line"},
      {h + std::string(40, '[') + "\n",
       "damaged replay at line 2, byte " + std::to_string(second) + ": nested deeper than 32 levels"},
      {h + "{\"f\":9,\"stroke\":[1,2]}\n{\"end\":8}\n",
       "damaged replay at line 3, byte " + std::to_string(second + 23) +
           ": \"end\" is not a frame at or after the last event's (9)"},
      {h + "{\"end\":8}\n{\"f\":9,\"stroke\":[1,2]}\n",
       "damaged replay at line 3, byte " + std::to_string(second + 10) + ": more after the end line"},
  };
  for (const Case& c : cases) {
    // The running version matches the one in Header(), so no case is turned away as Foreign before
    // its damage is found.
    ReadResult r = ReplayFile::Parse(c.text, "1.0.0");
    EXPECT_EQ(r.status, ReadResult::Status::Damaged) << c.text;
    // Compares the whole message, so a change to its wording or to the JSON library's error text
    // fails here too.
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST_F(ReplayFileTest, AMissingOrOversizedFileIsRefusedWithoutReadingItWhole) {
  // A file that is not there is Unreadable, not Damaged, so a caller can tell a wrong path from a
  // bad replay.
  ReadResult missing = ReplayFile::Read(dataDir + "/none.replay", "1.0.0");
  EXPECT_EQ(missing.status, ReadResult::Status::Unreadable);
  EXPECT_EQ(missing.error, "no replay at " + dataDir + "/none.replay");
  // One byte over the limit. Spaces are no replay either, but the size has to be named as the
  // reason, and without a line or byte.
  ASSERT_TRUE(TextFile::Write(dataDir + "/huge.replay", std::string(ReplayFile::kMaxBytes + 1, ' ')));
  ReadResult huge = ReplayFile::Read(dataDir + "/huge.replay", "1.0.0");
  EXPECT_EQ(huge.status, ReadResult::Status::Damaged);
  EXPECT_EQ(huge.error, "damaged replay: larger than 32 MiB");
}
}  // namespace
