package com.android.boot.faker;

/** A host whose every message fails. */
public class AndroidHelper {
    public AndroidHelper() {}

    public void invoke(String message) {
        throw new IllegalStateException("host failed on " + message);
    }
}
