package spintops.host;

/**
 * Java first, as in an Android process: the VM starts here, loads the game's library and
 * runs the game on this thread until it quits. The arguments are the game's own
 * ({@code --headless}, {@code --autoplay}, ...); the host class comes from this VM's class
 * path.
 *
 * <p>The game takes its data folder only from here, as on a device (where the activity
 * hands in its own files folder): {@code --data-dir} when given, else the desktop's XDG data
 * folder. Without either, the game keeps the progress in memory and says so.
 */
public final class Launcher {
    private Launcher() {}

    public static void main(String[] args) {
        Game.load();
        System.exit(run(withDataFolder(args)));
    }

    /** The arguments, with {@code --data-dir} added when they have none and a folder is known. */
    static String[] withDataFolder(String[] args) {
        for (String arg : args) {
            if (arg.equals("--data-dir")) return args;
        }
        String folder = desktopDataFolder();
        if (folder == null) return args;
        String[] out = java.util.Arrays.copyOf(args, args.length + 2);
        out[args.length] = "--data-dir";
        out[args.length + 1] = folder;
        return out;
    }

    /** $XDG_DATA_HOME/spintops, else ~/.local/share/spintops; null when there is no home. */
    private static String desktopDataFolder() {
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && !xdg.isEmpty()) return xdg + "/spintops";
        // The VM's home comes from the user database; "?" is its answer when there is none.
        String home = System.getProperty("user.home");
        if (home == null || home.isEmpty() || home.equals("?")) return null;
        return home + "/.local/share/spintops";
    }

    /** Runs the game's main loop; returns its exit code. */
    private static native int run(String[] args);
}
