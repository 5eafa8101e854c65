package spintops.test;

/** Its constructor throws. */
public class FailingConstructor {
    public FailingConstructor() {
        throw new UnsupportedOperationException("not on this device");
    }

    public void invoke(String text) {}
}
