// Every kit screen and the level controller read their own scene's advert settings when they
// start: the shipped ones, and the server's once its reply has changed them.
#include <gtest/gtest.h>

#include <string>

#include "core/TMKSettings.h"
#include "platform/engine/Log.h"
#include "tests/scenes/ScreensFixture.h"

namespace {

class SceneAdvertsTest : public ScreensFixture {
 protected:
  int Readings(const std::string& scene) const {
    int n = 0;
    for (const Log::Entry& e : log.Entries()) n += e.message.starts_with("Adverts of scene " + scene + ": ");
    return n;
  }
  Log::Capture log;
};

TEST_F(SceneAdvertsTest, EachScreenReadsItsOwnSceneWhenItStarts) {
  struct Case {
    const char* scene;
    const char* shipped;  // as the shipped settings have it
  };
  for (Case c :
       {Case{"SplashScreen", "on, NetworkAd, sequence 0"}, Case{"MainMenu", "on, NetworkAd, sequence 0"},
        Case{"LevelSelection", "on, NetworkAd, sequence 0"}, Case{"PlayerSelection", "on, NetworkAd, sequence 0"},
        Case{"LoadingScreen", "on, NetworkAd, sequence 0"}, Case{"GamePlay", "on, NetworkAd, sequence 1"}}) {
    SCOPED_TRACE(c.scene);
    const std::string line = std::string("Adverts of scene ") + c.scene + ": ";
    log.Clear();
    Load(c.scene);
    EXPECT_EQ(log.Count(Log::Level::Info, line + c.shipped), 1);
    EXPECT_EQ(Readings(c.scene), 1) << "read once, for its own scene";

    // What a server reply writes is what the scene reads the next time it starts.
    TMKSettings::Instance()->AdvertisementSequence.push_back({true, *ScenesFromName(c.scene), AdTypes::NetworkAd, 4});
    TMKSettings::SetAdvertisementSequence(c.scene, false, AdTypes::CrossPromo);
    log.Clear();
    Load(c.scene);
    EXPECT_EQ(log.Count(Log::Level::Info, line + "off, CrossPromo, sequence 4"), 1);
    TMKSettings::Unload();
  }
}

}  // namespace
