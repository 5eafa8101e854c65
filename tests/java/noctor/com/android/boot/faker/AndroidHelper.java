package com.android.boot.faker;

/** A host that cannot be made without an argument. */
public class AndroidHelper {
    private final String name;

    public AndroidHelper(String name) {
        this.name = name;
    }

    public void invoke(String message) {
        System.out.println(name + ": " + message);
    }
}
