package spintops.test;

import spintops.host.Game;

/** Sends every text straight back to the game object "Echo", operation "Heard". */
public class Echo {
    public Echo() {}

    public void invoke(String text) {
        Game.sendMessage("Echo", "Heard", text);
    }
}
