package spintops.test;

/** Every call fails, as a broken host would. */
public class Throwing {
    public Throwing() {}

    public void invoke(String text) {
        throw new IllegalStateException("host failed on " + text);
    }
}
