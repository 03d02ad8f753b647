// Once-a-day tests on timestamps in seconds since the epoch, comparing local weekdays. The
// two-argument forms take "now" explicitly; the one-argument forms use the current time.
#pragma once

// True when more than 86400 seconds have passed since t, or today's local weekday differs from t's.
bool isNewDayToTimestamp(double t);
bool isNewDayToTimestamp(double t, double now);

// False when more than 86400 seconds have passed since t; otherwise whether the local weekdays match.
bool isTodayToTimestamp(double t);
bool isTodayToTimestamp(double t, double now);
