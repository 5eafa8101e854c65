package com.android.boot.faker;

import java.util.ArrayList;
import java.util.List;

import spintops.host.Game;

/**
 * The game's host object: every message the game sends arrives in {@link #invoke}. This is
 * the reference host for desktop runs: it keeps every message and pays each reward request
 * at once by answering the same key to the game's bridge. The Android application starts
 * from here and shows its rewarded advert before answering.
 */
public class AndroidHelper {
    private static final List<String> received = new ArrayList<>();

    public AndroidHelper() {}

    public void invoke(String message) {
        synchronized (received) {
            received.add(message);
        }
        if (message.startsWith("Reward")) {
            Game.sendMessage("Util", "GetAndroidMsg", message);
        }
    }

    /** Every message received by any host object so far, oldest first. */
    public static String[] received() {
        synchronized (received) {
            return received.toArray(new String[0]);
        }
    }
}
