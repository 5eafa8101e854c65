package com.android.boot.faker;

import java.util.ArrayList;
import java.util.List;

import spintops.host.Game;

/**
 * A test host that answers differently from the reference one. Reward requests wait until
 * the test ends the adverts ({@link #finishAdverts}); a request already waiting is not
 * queued again. The answers then come from a host thread, shaped by the advert type:
 * "Lower..." answers in lower case, "Bare..." without the "Reward" prefix, "Twice..." twice,
 * anything else once as sent.
 */
public class AndroidHelper {
    private static final List<String> received = new ArrayList<>();
    private static final List<String> waiting = new ArrayList<>();

    public AndroidHelper() {}

    public void invoke(String message) {
        synchronized (received) {
            received.add(message);
            if (message.startsWith("Reward") && !waiting.contains(message)) {
                waiting.add(message);
            }
        }
    }

    public static String[] received() {
        synchronized (received) {
            return received.toArray(new String[0]);
        }
    }

    /** Ends every waiting advert; returns once all answers have been sent. */
    public static void finishAdverts() throws InterruptedException {
        final List<String> finished;
        synchronized (received) {
            finished = new ArrayList<>(waiting);
            waiting.clear();
        }
        Thread host = new Thread(() -> {
            for (String key : finished) {
                String type = key.substring("Reward".length());
                if (type.startsWith("Lower")) {
                    answer(key.toLowerCase());
                } else if (type.startsWith("Bare")) {
                    answer(type);
                } else if (type.startsWith("Twice")) {
                    answer(key);
                    answer(key);
                } else {
                    answer(key);
                }
            }
        }, "advert");
        host.start();
        host.join();
    }

    private static void answer(String text) {
        Game.sendMessage("Util", "GetAndroidMsg", text);
    }
}
