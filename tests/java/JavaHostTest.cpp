/*
 * Tests the layer beneath the bridge: creating Java objects, calling them, and receiving messages
 * they send to named game objects. A call into Java runs at once, but a message coming back is
 * held until RunFrames delivers it on the main thread. Failures on the Java side must show up as
 * null objects or log entries, never as a pending exception. Most cases use the variant class
 * path, whose Echo class sends its text back to the object named "Echo" with the operation
 * "Heard".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "tests/java/JvmFixture.h"

namespace {

class Listener : public Behaviour {
 public:
  std::vector<std::string> heard;
  // Returning false for another operation leaves the message without a receiver, which the drop
  // test relies on.
  bool OnMessage(const std::string& operation, const std::string& text) override {
    if (operation != "Heard") return false;
    heard.push_back(text);
    return true;
  }
};

class JavaHostTest : public JvmFixture {};

TEST_F(JavaHostTest, JavaAnswersReachTheNamedObjectOnTheMainThreadWithTextIntact) {
  UseJvm(kVariantPath);
  Listener* listener = GameObject::Create("Echo")->AddComponent<Listener>();
  std::unique_ptr<JavaObject> echo = JavaObject::New("spintops.test.Echo");
  ASSERT_NE(echo, nullptr);
  // Covers an empty string, characters of two, three and four UTF-8 bytes, and control characters,
  // since each can be damaged differently in conversion.
  const std::vector<std::string> texts = {"RewardGet500Coin", "", "金币 ×2", "🎉 astral plane", "tab\tand\nnewline"};
  for (const std::string& t : texts) echo->Call("invoke", t);
  EXPECT_TRUE(listener->heard.empty()) << "delivered between frames, not during the call";
  RunFrames(1);
  // The whole vector is compared, so messages must also arrive in the order they were sent.
  EXPECT_EQ(listener->heard, texts);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(JavaHostTest, MessageWithoutObjectOrReceiverIsDroppedWithAWarning) {
  JvmHost& host = UseJvm(kVariantPath);
  GameObject::Create("Echo")->AddComponent<Listener>();
  JavaSends(host, "Nobody", "Heard", "x");
  // The object exists this time, but its listener refuses the operation, which gives a different
  // warning from a missing object.
  JavaSends(host, "Echo", "Unknown", "x");
  RunFrames(1);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Host message Heard dropped: no object named \"Nobody\""));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Host message Unknown has no receiver on \"Echo\""));
}

TEST_F(JavaHostTest, JavaExceptionsAreClearedAndLoggedAndTheJvmGoesOn) {
  UseJvm(kVariantPath);
  std::unique_ptr<JavaObject> throwing = JavaObject::New("spintops.test.Throwing");
  ASSERT_NE(throwing, nullptr);
  // JNI forbids most calls while an exception is pending, so it must be cleared and logged here
  // before the next call can work.
  throwing->Call("invoke", "GameWin");
  EXPECT_TRUE(log.Contains(
      Log::Level::Error,
      "Java host: spintops.test.Throwing.invoke: java.lang.IllegalStateException: host failed on GameWin"));
  // A missing method fails at lookup, before any Java code of the object runs, and must be cleared
  // in the same way.
  throwing->Call("missing", "x");
  EXPECT_TRUE(log.AnyContaining("java.lang.NoSuchMethodError"));

  Listener* listener = GameObject::Create("Echo")->AddComponent<Listener>();
  std::unique_ptr<JavaObject> echo = JavaObject::New("spintops.test.Echo");
  ASSERT_NE(echo, nullptr);
  // A normal round trip after two failures proves that no exception was left behind on this
  // thread.
  echo->Call("invoke", "still here");
  RunFrames(1);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"still here"});
}

TEST_F(JavaHostTest, ObjectsThatCannotBeMadeAreNullWithTheReasonLogged) {
  UseJvm(kVariantPath);
  struct Case {
    const char* className;
    const char* reason;
  };
  for (Case c :
       {Case{"spintops.test.DoesNotExist", "java.lang.ClassNotFoundException: spintops.test.DoesNotExist"},
        Case{"spintops.test.NeedsArgument", "java.lang.NoSuchMethodError"},
        Case{"spintops.test.FailingConstructor", "java.lang.UnsupportedOperationException: not on this device"},
        Case{"", "java.lang.ClassNotFoundException"}}) {
    // Without clearing, an earlier case could satisfy a later one: the first logs
    // ClassNotFoundException, which is also the reason expected for the empty name.
    log.Clear();
    EXPECT_EQ(JavaObject::New(c.className), nullptr) << c.className;
    EXPECT_TRUE(log.AnyContaining(c.reason)) << c.className;
  }
}

// Both class paths hold a class of the same name. Each host must resolve it through its own path,
// so the static lists of received messages stay apart although there is one JVM.
TEST_F(JavaHostTest, HostsWithDifferentClassPathsShareTheOneJvm) {
  JvmHost reference(kHostJar);
  JvmHost variant(kVariantPath);
  std::unique_ptr<JavaObject> first = reference.NewObject(kHostClass);
  std::unique_ptr<JavaObject> second = variant.NewObject(kHostClass);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->Call("invoke", "ClickA");
  second->Call("invoke", "ClickB");
  EXPECT_EQ(Received(reference), std::vector<std::string>{"ClickA"}) << "the reference host class";
  EXPECT_EQ(Received(variant), std::vector<std::string>{"ClickB"}) << "the variant with the same name";
}

TEST_F(JavaHostTest, ObjectOutlivesTheHostThatMadeIt) {
  std::unique_ptr<JavaObject> echo;
  {
    JvmHost host(kVariantPath);
    // The host is destroyed at the closing brace, so the object must keep its Java side alive
    // without it, and its answers must still be delivered.
    echo = host.NewObject("spintops.test.Echo");
  }
  ASSERT_NE(echo, nullptr);
  Listener* listener = GameObject::Create("Echo")->AddComponent<Listener>();
  echo->Call("invoke", "after");
  RunFrames(1);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"after"});
}

TEST_F(JavaHostTest, DesktopAndNoHostInterfaces) {
  JavaHost::Select(std::make_unique<DesktopHost>());
  EXPECT_EQ(JavaObject::New(""), nullptr);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Desktop host: no class name given"));
  std::unique_ptr<JavaObject> desktop = JavaObject::New(kHostClass);
  ASSERT_NE(desktop, nullptr);
  desktop->Call("invoke", "ClickStartGameBtn");
  EXPECT_TRUE(log.Contains(Log::Level::Info, "Desktop host: ClickStartGameBtn"));

  // Selecting null is allowed: creating an object then returns null with a warning instead of
  // failing.
  JavaHost::Select(nullptr);
  EXPECT_EQ(JavaHost::Current(), nullptr);
  EXPECT_EQ(JavaObject::New(kHostClass), nullptr);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, std::string("No Java host: ") + kHostClass + " cannot be created"));
}

TEST_F(JavaHostTest, ADeviceBuildWithoutAHostSaysSoInsteadOfPayingWithoutAnAdvert) {
  // True asks for the device default: there is no fallback host, and one error says that rewards
  // will go unanswered. False gives a DesktopHost and logs nothing.
  EXPECT_EQ(JavaHost::Default(true), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Error,
                      "No Java host was selected: reward requests will not be answered (start "
                      "the game with --host jvm)"),
            1);
  log.Clear();
  EXPECT_NE(dynamic_cast<DesktopHost*>(JavaHost::Default(false).get()), nullptr);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
