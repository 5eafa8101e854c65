/*
 * Checks that native threads which call Java are attached to the VM while they run and detached
 * when they end. The Java class Caller keeps track of the threads that invoked it, and the test
 * thread reads its counts through static methods. The worker is joined before the final counts are
 * read, since detaching happens as a thread ends.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "tests/java/JvmFixture.h"

namespace {

class JvmThreadTest : public JvmFixture {
 protected:
  // A static int method of spintops.test.Caller, asked on the test's own thread.
  static int CallerCount(JvmHost& host, const char* method) {
    JNIEnv* env = JvmHost::Env();
    jclass cls = host.FindClass("spintops.test.Caller");
    if (!cls) return -1;
    jmethodID id = env->GetStaticMethodID(cls, method, "()I");
    // A missing class or method gives -1, which no expected count equals.
    const int count = id ? env->CallStaticIntMethod(cls, id) : -1;
    EXPECT_FALSE(JvmHost::ClearException(env, method));
    env->DeleteLocalRef(cls);
    return count;
  }
};

TEST_F(JvmThreadTest, AWorkerThatCalledJavaIsCountedWhileItRunsAndLeavesTheVmWhenItEnds) {
  JvmHost& host = UseJvm(kVariantPath);
  std::unique_ptr<JavaObject> caller = JavaObject::New("spintops.test.Caller");
  ASSERT_NE(caller, nullptr);

  // The two promises hold the worker still after its call, so the count is taken while the thread
  // is certainly alive.
  std::promise<void> called, release;
  std::thread worker([&, go = release.get_future()] {
    caller->Call("invoke", "from a worker");
    called.set_value();
    go.wait();
  });
  called.get_future().wait();
  // An EXPECT and not an ASSERT: leaving here would destroy a thread not yet joined, which ends
  // the process.
  EXPECT_EQ(CallerCount(host, "aliveCallers"), 1) << "the running worker is attached";
  release.set_value();
  worker.join();
  EXPECT_EQ(CallerCount(host, "calls"), 1);
  EXPECT_EQ(CallerCount(host, "aliveCallers"), 0) << "the ended worker was left attached";
}

TEST_F(JvmThreadTest, ManyWorkersAtOnceAllLeaveTheVm) {
  JvmHost& host = UseJvm(kVariantPath);
  std::unique_ptr<JavaObject> caller = JavaObject::New("spintops.test.Caller");
  ASSERT_NE(caller, nullptr);
  constexpr int kWorkers = 8;
  std::vector<std::thread> workers;
  for (int i = 0; i < kWorkers; ++i) {
    workers.emplace_back([&] {
      for (int call = 0; call < 3; ++call) caller->Call("invoke", "call");
    });
  }
  for (std::thread& w : workers) w.join();
  // 8 workers with 3 calls each make 24, so a call lost between threads would show.
  EXPECT_EQ(CallerCount(host, "calls"), 3 * kWorkers);
  EXPECT_EQ(CallerCount(host, "aliveCallers"), 0);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
