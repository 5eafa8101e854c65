package spintops.test;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

import spintops.host.Game;

/** A host gone wrong: many of its threads send the same message to the game at one moment. */
public final class Flood {
    public static final int THREADS = 64;

    private Flood() {}

    /** Returns once every thread has sent its copy. */
    public static void sendAtOnce(String objectName, String operation, String text) throws InterruptedException {
        CountDownLatch start = new CountDownLatch(1);
        List<Thread> threads = new ArrayList<>();
        for (int i = 0; i < THREADS; ++i) {
            Thread t = new Thread(() -> {
                try {
                    start.await();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    return;
                }
                Game.sendMessage(objectName, operation, text);
            }, "flood-" + i);
            t.start();
            threads.add(t);
        }
        start.countDown();
        for (Thread t : threads) {
            t.join();
        }
    }
}
