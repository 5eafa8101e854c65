package spintops.host;

/**
 * The game as the host sees it. The game registers {@link #sendMessage} when it loads this
 * class; a message reaches the behaviours of the game object with that name, on the game's
 * main thread between frames. Safe to call from any thread.
 */
public final class Game {
    private Game() {}

    public static native void sendMessage(String objectName, String operation, String text);
}
