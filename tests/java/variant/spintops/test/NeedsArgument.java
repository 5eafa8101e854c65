package spintops.test;

/** No constructor without arguments. */
public class NeedsArgument {
    public NeedsArgument(String name) {}

    public void invoke(String text) {}
}
