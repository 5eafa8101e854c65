package spintops.host;

/**
 * Java first, as in an Android process: the VM starts here, loads the game's library and
 * runs the game on this thread until it quits. The arguments are the game's own
 * ({@code --headless}, {@code --autoplay}, ...); the host class comes from this VM's class
 * path.
 */
public final class Launcher {
    private Launcher() {}

    public static void main(String[] args) {
        Game.load();
        System.exit(run(args));
    }

    /** Runs the game's main loop; returns its exit code. */
    private static native int run(String[] args);
}
