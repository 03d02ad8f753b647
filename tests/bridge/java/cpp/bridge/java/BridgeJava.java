package cpp.bridge.java;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A scripted platform class for the bridge tests: records every call the game makes, answers queries
 * with scripted values, and sends results through the native entry points when a test asks it to.
 */
public final class BridgeJava {
    private static final BridgeJava INSTANCE = new BridgeJava();
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new ConcurrentHashMap<>();
    private static volatile String throwing = "";
    private static volatile String loginReplyAtOnce = null;

    static {
        answers.put("getAppName", "Slice Spin Test");
        answers.put("getVersion", "2.3.4");
        answers.put("getBundleVersion", "234");
    }

    public static BridgeJava getInstance() {
        return INSTANCE;
    }

    private static native void networkStatusDidUpdate(int status);
    private static native void backButtonDidTap();
    private static native void loginCallback(int with, boolean success, String text);
    private static native void shareCallback(boolean success);
    private static native void adCallback(boolean success, int reason);

    // ---- the test's controls ----

    /** What a query answers from now on ("true"/"false" for the boolean ones). */
    public static void answer(String method, String value) {
        answers.put(method, value);
    }

    /** The named method throws from now on ("" for none). */
    public static void throwFrom(String method) {
        throwing = method;
    }

    /** login(with) sends a successful result with this text before it returns (null: no reply). */
    public static void replyToLoginAtOnce(String text) {
        loginReplyAtOnce = text;
    }

    /** The calls recorded since the last take, one a line, and forgets them. */
    public static synchronized String takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    public static void sendLogin(int with, boolean success, String text) {
        loginCallback(with, success, text);
    }

    public static void sendShare(boolean success) {
        shareCallback(success);
    }

    public static void sendAd(boolean success, int reason) {
        adCallback(success, reason);
    }

    public static void sendNetworkStatus(int status) {
        networkStatusDidUpdate(status);
    }

    public static void sendBackButton() {
        backButtonDidTap();
    }

    /** Sends an advertisement result from a thread of its own, as real platform code does. */
    public static void sendAdFromWorker(boolean success, int reason) throws InterruptedException {
        Thread worker = new Thread(() -> adCallback(success, reason), "scripted-worker");
        worker.start();
        worker.join();
    }

    /** Same for a sign-in result. */
    public static void sendLoginFromWorker(int with, boolean success, String text) throws InterruptedException {
        Thread worker = new Thread(() -> loginCallback(with, success, text), "scripted-worker");
        worker.start();
        worker.join();
    }

    // ---- the platform methods the game calls ----

    private static synchronized void record(String call) {
        calls.add(call);
    }

    private static void enter(String method, String call) {
        record(call);
        if (method.equals(throwing)) {
            throw new IllegalStateException("scripted failure in " + method);
        }
    }

    private static String text(String method) {
        enter(method, method);
        return answers.getOrDefault(method, "");
    }

    private static boolean flag(String method) {
        enter(method, method);
        return Boolean.parseBoolean(answers.getOrDefault(method, "false"));
    }

    public String getAppName() { return text("getAppName"); }
    public String getVersion() { return text("getVersion"); }
    public String getBundleVersion() { return text("getBundleVersion"); }
    public String getUDID() { return text("getUDID"); }
    public String getIMSI() { return text("getIMSI"); }
    public String getCountryCode() { return text("getCountryCode"); }
    public String getLocation() { return text("getLocation"); }
    public boolean isVPN() { return flag("isVPN"); }
    public boolean isRoot() { return flag("isRoot"); }

    public void android_platform_install() { enter("android_platform_install", "android_platform_install"); }
    public void vibrate(float seconds) { enter("vibrate", "vibrate " + seconds); }
    public void android_print(String text) { enter("android_print", "android_print " + text); }
    public void goApplicationMarket(String id) { enter("goApplicationMarket", "goApplicationMarket " + id); }
    public void goSetting() { enter("goSetting", "goSetting"); }
    public void goRate() { enter("goRate", "goRate"); }
    public void copyText(String text) { enter("copyText", "copyText " + text); }
    public void report(String event, String value) { enter("report", "report " + event + "|" + value); }
    public void openUrl(String url) { enter("openUrl", "openUrl " + url); }
    public void setAdUserId(String id) { enter("setAdUserId", "setAdUserId " + id); }
    public void hideBanner(String placement) { enter("hideBanner", "hideBanner " + placement); }

    public void login(int with) {
        enter("login", "login " + with);
        String reply = loginReplyAtOnce;
        if (reply != null) {
            loginCallback(with, true, reply);
        }
    }

    public void shareText(String text, String link) { enter("shareText", "shareText " + text + "|" + link); }
    public void showAd(int mode, String placement) { enter("showAd", "showAd " + mode + "|" + placement); }
}
