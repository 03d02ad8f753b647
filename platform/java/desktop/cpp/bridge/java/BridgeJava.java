package cpp.bridge.java;

import java.io.IOException;
import java.io.OutputStream;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Collections;
import java.util.Locale;
import java.util.UUID;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The game's platform side on a desktop: answers as a phone would, in ways a developer can steer.
 *
 * <p>Settings (system properties given to the JVM, "-Dname=value"):
 * <ul>
 * <li>slicespin.dataDir: where the device id and the advertisement-outcome file live (default
 *     $XDG_DATA_HOME/slicespin, else ~/.local/share/slicespin);</li>
 * <li>slicespin.ad: success (default), fail, skip or unavailable; the first line of the file
 *     "ad-outcome" in the data directory, when present, wins and is read at every advertisement;</li>
 * <li>slicespin.adDelayMs: how long an advertisement "plays" before it completes (default 1500);</li>
 * <li>slicespin.login: ok (default), cancel or fail;</li>
 * <li>slicespin.accountName: the signed-in account's name (default: the user name);</li>
 * <li>slicespin.avatarUrl: the account's picture address (the host gives the development server's
 *     avatar; default none);</li>
 * <li>slicespin.country: the country code (default: the locale's country);</li>
 * <li>slicespin.network: online (default) or offline, reported once after installation;</li>
 * <li>slicespin.version, slicespin.bundleVersion: what the game reports as its version;</li>
 * <li>slicespin.verbose: true prints every line this class and the game hand it (sign-in, advertisements,
 *     analytics, the server requests and answers); otherwise only warnings are printed.</li>
 * </ul>
 *
 * <p>Results reach the game through the native entry points, called from this class's own worker
 * thread; the native side moves them to the game's main thread.
 */
public final class BridgeJava {
    // Advertisement reasons besides the game's own 1 ("replaced").
    static final int AD_SHOWN = 0;
    static final int AD_FAILED = 2;
    static final int AD_SKIPPED = 3;
    static final int AD_UNAVAILABLE = 4;

    private static final BridgeJava INSTANCE = new BridgeJava();

    private final ScheduledExecutorService worker = Executors.newSingleThreadScheduledExecutor(task -> {
        Thread thread = new Thread(task, "platform-worker");
        thread.setDaemon(true);
        return thread;
    });
    private String udid;

    private BridgeJava() {}

    public static BridgeJava getInstance() {
        return INSTANCE;
    }

    private static native void networkStatusDidUpdate(int status);
    private static native void backButtonDidTap();
    private static native void loginCallback(int with, boolean success, String text);
    private static native void shareCallback(boolean success);
    private static native void adCallback(boolean success, int reason);

    // ---- device facts ----

    public String getAppName() {
        return "Slice Spin";
    }

    public String getVersion() {
        return System.getProperty("slicespin.version", "1.0.0");
    }

    public String getBundleVersion() {
        return System.getProperty("slicespin.bundleVersion", "1");
    }

    public void android_platform_install() {
        log("platform installed, data directory " + dataDir());
        boolean online = !"offline".equalsIgnoreCase(System.getProperty("slicespin.network", "online"));
        worker.execute(() -> networkStatusDidUpdate(online ? 1 : 0));
    }

    /** A random id made once and kept in the data directory, so it survives restarts. */
    public synchronized String getUDID() {
        if (udid != null) {
            return udid;
        }
        Path file = dataDir().resolve("device-id");
        try {
            if (Files.exists(file)) {
                String stored = Files.readString(file, StandardCharsets.UTF_8).trim();
                if (!stored.isEmpty()) {
                    udid = stored;
                    return udid;
                }
            }
            String made = UUID.randomUUID().toString();
            writeAtomically(file, made + "\n");
            udid = made;
        } catch (IOException | RuntimeException e) {
            warn("device id not kept: " + e);
            udid = "";
        }
        return udid;
    }

    public String getIMSI() {
        return ""; // no SIM card on a desktop
    }

    public String getCountryCode() {
        String configured = System.getProperty("slicespin.country");
        if (configured != null && !configured.isEmpty()) {
            return configured;
        }
        return Locale.getDefault().getCountry();
    }

    public String getLocation() {
        return "";
    }

    /** Whether a tunnel interface (tun, tap, wg, ppp) is up. */
    public boolean isVPN() {
        try {
            for (NetworkInterface nic : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                String name = nic.getName();
                if (nic.isUp() && (name.startsWith("tun") || name.startsWith("tap") || name.startsWith("wg")
                        || name.startsWith("ppp"))) {
                    return true;
                }
            }
        } catch (SocketException | RuntimeException e) {
            warn("network interfaces unreadable: " + e);
        }
        return false;
    }

    public boolean isRoot() {
        return false;
    }

    // ---- commands ----

    public void vibrate(float seconds) {
        log("vibrate " + seconds + " s");
    }

    public void android_print(String text) {
        log(text);
    }

    public void goApplicationMarket(String id) {
        log("store page " + (id.isEmpty() ? "of this game" : id) + " (no store on a desktop)");
    }

    public void goSetting() {
        log("settings (no platform settings on a desktop)");
    }

    public void goRate() {
        log("rating (no store on a desktop)");
    }

    public void copyText(String text) {
        if (!copyToClipboard(text)) {
            log("clipboard unavailable; text was: " + text);
        }
    }

    public void report(String event, String value) {
        log("analytics " + event + (value.isEmpty() ? "" : " " + value));
    }

    /** Opens http and https links only, with xdg-open given the link as its one argument. */
    public void openUrl(String url) {
        if (!isWebLink(url)) {
            warn("link refused (only http and https open): " + url);
            return;
        }
        try {
            new ProcessBuilder("xdg-open", url).inheritIO().start();
            log("opened " + url);
        } catch (IOException e) {
            warn("no browser to open " + url + ": " + e.getMessage());
        }
    }

    public void setAdUserId(String id) {
        log("advertising user id set");
    }

    public void hideBanner(String placement) {
        log("hide banner " + placement);
    }

    // ---- requests with results ----

    /** Signs in with a local account for the development server: the access token is its identity. */
    public void login(int with) {
        String provider = with == 1 ? "google" : with == 2 ? "facebook" : "guest";
        String outcome = System.getProperty("slicespin.login", "ok").toLowerCase(Locale.ROOT);
        log("sign-in with " + provider + " (" + outcome + ")");
        worker.schedule(() -> {
            if (outcome.equals("cancel")) {
                loginCallback(with, false, "cancel");
            } else if (outcome.equals("fail")) {
                loginCallback(with, false, "sign-in failed");
            } else {
                loginCallback(with, true, accountJson(provider));
            }
        }, 300, TimeUnit.MILLISECONDS);
    }

    public void shareText(String text, String link) {
        String message = link.isEmpty() ? text : text + " " + link;
        log("share: " + message);
        // The log is this desktop's share sheet; the message also goes to the clipboard when one is reachable.
        copyToClipboard(message);
        worker.execute(() -> shareCallback(true));
    }

    /** Plays an advertisement for a while, then completes as the outcome setting says. */
    public void showAd(int mode, String placement) {
        String outcome = adOutcome();
        log("advertisement mode " + mode + (placement.isEmpty() ? "" : " " + placement) + ": " + outcome);
        switch (outcome) {
        case "unavailable":
            worker.execute(() -> adCallback(false, AD_UNAVAILABLE));
            break;
        case "fail":
            worker.schedule(() -> adCallback(false, AD_FAILED), 200, TimeUnit.MILLISECONDS);
            break;
        case "skip":
            worker.schedule(() -> adCallback(false, AD_SKIPPED), adDelayMs() / 2, TimeUnit.MILLISECONDS);
            break;
        default:
            worker.schedule(() -> adCallback(true, AD_SHOWN), adDelayMs(), TimeUnit.MILLISECONDS);
            break;
        }
    }

    // ---- helpers ----

    static boolean isWebLink(String url) {
        try {
            URI uri = new URI(url);
            String scheme = uri.getScheme();
            return scheme != null && (scheme.equalsIgnoreCase("http") || scheme.equalsIgnoreCase("https"))
                    && uri.getHost() != null && !uri.getHost().isEmpty();
        } catch (URISyntaxException e) {
            return false;
        }
    }

    private String adOutcome() {
        String outcome = System.getProperty("slicespin.ad", "success");
        Path file = dataDir().resolve("ad-outcome");
        try {
            if (Files.isRegularFile(file)) {
                String line = Files.readString(file, StandardCharsets.UTF_8).strip();
                int end = line.indexOf('\n');
                outcome = (end < 0 ? line : line.substring(0, end)).strip();
            }
        } catch (IOException e) {
            warn("ad-outcome unreadable: " + e.getMessage());
        }
        outcome = outcome.toLowerCase(Locale.ROOT);
        switch (outcome) {
        case "success":
        case "fail":
        case "skip":
        case "unavailable":
            return outcome;
        default:
            warn("unknown advertisement outcome \"" + outcome + "\", using success");
            return "success";
        }
    }

    private static long adDelayMs() {
        try {
            return Math.max(0, Long.parseLong(System.getProperty("slicespin.adDelayMs", "1500")));
        } catch (NumberFormatException e) {
            return 1500;
        }
    }

    private String accountJson(String provider) {
        String name = System.getProperty("slicespin.accountName", System.getProperty("user.name", "Player"));
        String handle = name.toLowerCase(Locale.ROOT).replaceAll("[^a-z0-9]+", ".");
        long expires = System.currentTimeMillis() / 1000 + 3600;
        String avatar = System.getProperty("slicespin.avatarUrl", "");
        return "{\"name\":" + jsonString(name) + ",\"avatar\":" + jsonString(avatar) + ",\"email\":"
                + jsonString((handle.isEmpty() ? "player" : handle) + "@" + provider + ".localhost")
                + ",\"accessToken\":" + jsonString("desktop-" + provider + "-" + getUDID())
                + ",\"expirationTimestamp\":" + expires + "}";
    }

    static String jsonString(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            default:
                if (c < 0x20) {
                    out.append(String.format("\\u%04x", (int) c));
                } else {
                    out.append(c);
                }
            }
        }
        return out.append('"').toString();
    }

    /** Through the first clipboard tool found on PATH, the text on its standard input. */
    private static boolean copyToClipboard(String text) {
        String[][] tools = {{"wl-copy"}, {"xclip", "-selection", "clipboard"}, {"xsel", "--clipboard", "--input"}};
        for (String[] tool : tools) {
            if (!onPath(tool[0])) {
                continue;
            }
            try {
                Process process = new ProcessBuilder(tool).redirectErrorStream(true).start();
                try (OutputStream in = process.getOutputStream()) {
                    in.write(text.getBytes(StandardCharsets.UTF_8));
                }
                log("copied to the clipboard");
                return true;
            } catch (IOException e) {
                warn(tool[0] + " failed: " + e.getMessage());
            }
        }
        return false;
    }

    private static boolean onPath(String program) {
        String path = System.getenv("PATH");
        if (path == null) {
            return false;
        }
        for (String dir : path.split(":")) {
            if (!dir.isEmpty() && Files.isExecutable(Paths.get(dir, program))) {
                return true;
            }
        }
        return false;
    }

    static Path dataDir() {
        String configured = System.getProperty("slicespin.dataDir");
        if (configured != null && !configured.isEmpty()) {
            return Paths.get(configured);
        }
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && !xdg.isEmpty()) {
            return Paths.get(xdg, "slicespin");
        }
        return Paths.get(System.getProperty("user.home"), ".local", "share", "slicespin");
    }

    private static void writeAtomically(Path file, String text) throws IOException {
        Files.createDirectories(file.getParent());
        Path temp = Files.createTempFile(file.getParent(), ".device-id", ".tmp",
                PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
        try {
            Files.writeString(temp, text, StandardCharsets.UTF_8);
            try {
                Files.move(temp, file, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temp, file, StandardCopyOption.REPLACE_EXISTING);
            }
        } finally {
            Files.deleteIfExists(temp);
        }
    }

    private static void log(String line) {
        if (Boolean.getBoolean("slicespin.verbose")) {
            print(line);
        }
    }

    private static void warn(String line) {
        print("warning: " + line);
    }

    private static void print(String line) {
        System.out.println("[platform] " + line);
        System.out.flush();
    }
}
