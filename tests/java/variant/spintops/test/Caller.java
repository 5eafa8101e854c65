package spintops.test;

import java.util.ArrayList;
import java.util.List;

/** Remembers every thread that called it, so a test can ask whether they still live in the VM. */
public class Caller {
    private static final List<Thread> callers = new ArrayList<>();

    public Caller() {}

    public void invoke(String text) {
        synchronized (callers) {
            callers.add(Thread.currentThread());
        }
    }

    /** How many threads have called so far. */
    public static int calls() {
        synchronized (callers) {
            return callers.size();
        }
    }

    /** How many of them the VM still counts as alive. */
    public static int aliveCallers() {
        synchronized (callers) {
            int alive = 0;
            for (Thread t : callers) {
                if (t.isAlive()) ++alive;
            }
            return alive;
        }
    }
}
