package com.android.boot.faker;

import java.io.FileWriter;
import java.io.IOException;
import java.io.PrintWriter;

import spintops.host.Game;

/**
 * A host as an application would ship it, alone in its jar: it writes every message it
 * receives, one per line, to the file named by the environment variable SPINTOPS_TEST_MESSAGES,
 * and answers each reward request from a thread of its own, as an advert SDK does.
 */
public class AndroidHelper {
    public AndroidHelper() {}

    public void invoke(String message) {
        record(message);
        if (message.startsWith("Reward")) {
            Thread advert = new Thread(() -> Game.sendMessage("Util", "GetAndroidMsg", message), "advert");
            advert.start();
        }
    }

    private static synchronized void record(String message) {
        String file = System.getenv("SPINTOPS_TEST_MESSAGES");
        if (file == null) return;
        try (PrintWriter out = new PrintWriter(new FileWriter(file, true))) {
            out.println(message);
        } catch (IOException e) {
            throw new IllegalStateException("cannot record " + message, e);
        }
    }
}
