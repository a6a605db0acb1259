package com.zirevudezidi.quarnel;

import java.io.BufferedReader;
import java.io.BufferedWriter;
import java.io.File;
import java.io.IOException;
import java.net.URLDecoder;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.time.LocalDate;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.TreeMap;

/**
 * The desktop leaderboard: a local board per leaderboard id, kept in "leaderboard.txt" in
 * the writable directory. Each distinct score is kept once, with the day it was first
 * reached; a board keeps its best MAX_ENTRIES scores.
 */
public final class PlayService {
    public static final int MAX_ENTRIES = 10;
    public static final String FILE_NAME = "leaderboard.txt";

    private static final Object LOCK = new Object();
    // leaderboard id -> (score -> day first reached), best score first
    private static Map<String, TreeMap<Integer, String>> boards;
    private static volatile String lastShown = "";

    private PlayService() {}

    /** Loads the boards from the writable directory. */
    public static void init() {
        synchronized (LOCK) {
            boards = load(file());
        }
    }

    /** Records a score on a board; negative scores are not a result and are ignored. */
    public static void submitScore(int score, String leaderboardId) {
        if (score < 0) {
            return;
        }
        String id = leaderboardId != null ? leaderboardId : "";
        synchronized (LOCK) {
            TreeMap<Integer, String> board = loaded().computeIfAbsent(id, k -> newBoard());
            if (board.containsKey(score)) {
                return;
            }
            board.put(score, LocalDate.now().toString());
            while (board.size() > MAX_ENTRIES) {
                board.pollLastEntry();
            }
            save(file(), boards);
        }
    }

    /** Shows a board to the player: printed, and as a panel over the game window. */
    public static void showLeaderboard(String leaderboardId) {
        String text = leaderboardText(leaderboardId);
        lastShown = text;
        System.out.println(text);
        try {
            nativeShowLeaderboard(text);
        } catch (UnsatisfiedLinkError e) {
            // no launcher in this process: the printed board is all there is
        }
    }

    /** The board as the player sees it. */
    public static String leaderboardText(String leaderboardId) {
        String id = leaderboardId != null ? leaderboardId : "";
        StringBuilder out = new StringBuilder("Leaderboard");
        if (!id.isEmpty()) {
            out.append(' ').append(id);
        }
        synchronized (LOCK) {
            TreeMap<Integer, String> board = loaded().get(id);
            if (board == null || board.isEmpty()) {
                out.append("\n  no scores yet");
                return out.toString();
            }
            int rank = 1;
            for (Map.Entry<Integer, String> e : board.entrySet()) {
                out.append(String.format(Locale.ROOT, "\n%2d. %,13d  %s", rank++, e.getKey(), e.getValue()));
            }
        }
        return out.toString();
    }

    /** The text of the last board shown, "" before any. */
    public static String lastShown() {
        return lastShown;
    }

    private static native void nativeShowLeaderboard(String text);

    private static TreeMap<Integer, String> newBoard() {
        return new TreeMap<>((a, b) -> Integer.compare(b, a));
    }

    private static Map<String, TreeMap<Integer, String>> loaded() {
        if (boards == null) {
            boards = load(file());
        }
        return boards;
    }

    private static File file() {
        return new File(Host.writableDir(), FILE_NAME);
    }

    // One line per entry: URL-encoded id, score, day; lines that do not parse are skipped.
    private static Map<String, TreeMap<Integer, String>> load(File source) {
        Map<String, TreeMap<Integer, String>> result = new HashMap<>();
        if (!source.isFile()) {
            return result;
        }
        try (BufferedReader in = Files.newBufferedReader(source.toPath(), StandardCharsets.UTF_8)) {
            String line;
            while ((line = in.readLine()) != null) {
                String[] parts = line.split("\t", -1);
                if (parts.length != 3) {
                    continue;
                }
                try {
                    String id = URLDecoder.decode(parts[0], StandardCharsets.UTF_8);
                    int score = Integer.parseInt(parts[1]);
                    LocalDate.parse(parts[2]);
                    if (score >= 0) {
                        result.computeIfAbsent(id, k -> newBoard()).putIfAbsent(score, parts[2]);
                    }
                } catch (IllegalArgumentException | java.time.DateTimeException e) {
                    // a damaged line: the rest of the board still counts
                }
            }
        } catch (IOException e) {
            // unreadable: start from what could be read
        }
        for (TreeMap<Integer, String> board : result.values()) {
            while (board.size() > MAX_ENTRIES) {
                board.pollLastEntry();
            }
        }
        return result;
    }

    // Written to a temporary file and moved over the old one, so a crash never leaves half a board.
    private static void save(File target, Map<String, TreeMap<Integer, String>> data) {
        File dir = target.getParentFile();
        if (dir != null && !dir.isDirectory() && !dir.mkdirs()) {
            return;
        }
        List<String> lines = new ArrayList<>();
        for (Map.Entry<String, TreeMap<Integer, String>> board : data.entrySet()) {
            String id = URLEncoder.encode(board.getKey(), StandardCharsets.UTF_8);
            for (Map.Entry<Integer, String> e : board.getValue().entrySet()) {
                lines.add(id + "\t" + e.getKey() + "\t" + e.getValue());
            }
        }
        Path temp = new File(dir, FILE_NAME + ".tmp").toPath();
        try {
            try (BufferedWriter out = Files.newBufferedWriter(temp, StandardCharsets.UTF_8)) {
                for (String line : lines) {
                    out.write(line);
                    out.write('\n');
                }
            }
            try {
                Files.move(temp, target.toPath(), StandardCopyOption.REPLACE_EXISTING,
                           StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temp, target.toPath(), StandardCopyOption.REPLACE_EXISTING);
            }
        } catch (IOException e) {
            // The board stays in memory for this session; a half-written temporary goes.
            temp.toFile().delete();
        }
    }
}
