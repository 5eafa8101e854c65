package spintops.host;

/**
 * The game as the host sees it. Loading the game's native library binds this class:
 * {@link #sendMessage} then reaches the behaviours of the game object with that name, on the
 * game's main thread between frames. Safe to call from any thread.
 */
public final class Game {
    /** The game's native library: libspintops.so, or the game's own executable. */
    public static final String LIBRARY = "spintops";

    private Game() {}

    /** Loads the game's native library into this VM (once; later calls do nothing). */
    public static void load() {
        System.loadLibrary(LIBRARY);
    }

    public static native void sendMessage(String objectName, String operation, String text);
}
