// Calendar time conversions: local time through the C library, UTC by the calendar's arithmetic
// (the library's conversions look at the time zone on every call, which the converters would pay
// for every message).
#include "platform/clock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr int64_t SecondsPerDay = 86400;

// The quotient rounded down, for a negative dividend too.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The date of a day since 1 January 1970.
void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    const int64_t z = days + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // from March
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

// The file that glibc reads when TZ is unset, as a TZ value (the colon marks a file).
constexpr const char* SystemZoneFile = ":/etc/localtime";

void pinLocalTimeZone() {
    if (std::getenv("TZ") == nullptr) {
        setenv("TZ", SystemZoneFile, 0);
        tzset();
    }
}

int64_t currentTime() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::tm toLocalTime(int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

std::tm toUtcTime(int64_t time) {
    const int64_t days = floorDiv(time, SecondsPerDay);
    const int64_t second = time - days * SecondsPerDay;
    int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    std::tm result{};
    if (year - 1900 < INT32_MIN || year - 1900 > INT32_MAX) {
        return result;  // as the C library leaves a year that a tm cannot hold
    }
    result.tm_year = static_cast<int>(year - 1900);
    result.tm_mon = month - 1;
    result.tm_mday = day;
    result.tm_hour = static_cast<int>(second / 3600);
    result.tm_min = static_cast<int>(second / 60 % 60);
    result.tm_sec = static_cast<int>(second % 60);
    // 1 January 1970 was a Thursday.
    result.tm_wday = static_cast<int>(floorDiv(days + 4, 7) * -7 + days + 4);
    result.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
    result.tm_zone = "GMT";
    return result;
}

int64_t fromLocalTime(std::tm& local) {
    // The C library's own answer, with tm_isdst -1, follows the offset of its conversion before
    // where a change repeats or skips the local time: it is taken as it stands only where the
    // offset is the same a day and more before and after it. Next to a change, every offset
    // found there is tried, and the earliest time that shows the local time back is the answer.
    const int64_t asked = fromUtcTime(local);
    std::tm guess = local;
    guess.tm_isdst = -1;
    const auto first = static_cast<int64_t>(std::mktime(&guess));
    if (first == -1) {
        local = toLocalTime(-1);
        return -1;
    }
    constexpr int64_t Margin = SecondsPerDay + 2 * 3600;
    const long before = toLocalTime(first - Margin).tm_gmtoff;
    const long after = toLocalTime(first + Margin).tm_gmtoff;
    if (before == guess.tm_gmtoff && after == guess.tm_gmtoff && first + before == asked) {
        local = guess;
        return first;
    }
    bool found = false;
    int64_t best = 0;
    for (const long offset : {before, guess.tm_gmtoff, after}) {
        const int64_t time = asked - offset;
        if (toLocalTime(time).tm_gmtoff == offset && (!found || time < best)) {
            best = time;
            found = true;
        }
    }
    if (!found) {
        // Skipped: read with the offset before the change.
        best = asked - toLocalTime(asked - before - Margin).tm_gmtoff;
    }
    local = toLocalTime(best);
    return best;
}

namespace {

// Farther than any two offsets of a zone lie apart (a day, where a zone skipped one), so that a
// local time whose offset holds this long on either side is neither skipped nor repeated.
constexpr int64_t SteadyMargin = 26 * 3600;
// How far a span is searched on either side of the time that was asked, a day at a time.
constexpr int64_t SearchStep = SecondsPerDay;
constexpr int64_t SearchLimit = 400 * SecondsPerDay;
// The years the cache answers; others are left to the C library.
constexpr int CachedYearsFrom = 1900 - 1900;
constexpr int CachedYearsTo = 2200 - 1900;
// The local times from the first cached year to the end of the last.
constexpr int64_t CachedFrom = -2208988800;  // 1 January 1900, 00:00
constexpr int64_t CachedTo = 7289654399;     // 31 December 2200, 23:59:59

using Span = LocalZoneCache::Span;

bool sameZone(const std::tm& a, const std::tm& b) {
    return a.tm_gmtoff == b.tm_gmtoff && a.tm_isdst == b.tm_isdst && a.tm_zone == b.tm_zone;
}

// The last time, `step` by `step` from `time` and at most the limit away, that has the zone of
// `zone`.
int64_t steadyUntil(int64_t time, int64_t step, const std::tm& zone) {
    int64_t reached = time;
    while (reached - time != step / SearchStep * SearchLimit &&
           sameZone(toLocalTime(reached + step), zone)) {
        reached += step;
    }
    return reached;
}

// A zone keeps each of its zones for a day at least, as the search a day at a time takes it to:
// within SteadyMargin of a time, only the zones right before and after its span can give the same
// local time once the span ends this far from each change, and those are kept out by the
// difference of their offsets.
constexpr int64_t NeighbourMargin = SteadyMargin - SearchStep;

// The zone's change seen from `time` in the direction of `step`: `edge` is the last time that
// still has the zone (found a day at a time, then to the second), `nextOffset` the offset of the
// time after it. False when the zone holds as far as the search goes; `edge` is then that time.
bool findChange(int64_t time, int64_t step, const std::tm& zone, int64_t& edge, long& nextOffset) {
    edge = steadyUntil(time, step, zone);
    if (edge - time == step / SearchStep * SearchLimit) {
        return false;
    }
    // A day holds one change at most.
    int64_t outside = edge + step;
    while (outside - edge > 1 || edge - outside > 1) {
        const int64_t middle = edge + (outside - edge) / 2;
        (sameZone(toLocalTime(middle), zone) ? edge : outside) = middle;
    }
    nextOffset = toLocalTime(outside).tm_gmtoff;
    return true;
}

// The last time of a span that ends at the change found from `time` in the direction of `step`,
// counted towards `time`.
int64_t spanEnd(int64_t time, int64_t step, const std::tm& zone) {
    int64_t edge = 0;
    long nextOffset = 0;
    if (!findChange(time, step, zone, edge, nextOffset)) {
        return step > 0 ? edge - SteadyMargin : edge + SteadyMargin;
    }
    // Towards a smaller offset a local time of the span is repeated behind the change, towards a
    // larger one the span's last local times before it are (from the far side) skipped ones.
    const int64_t apart = step > 0 ? zone.tm_gmtoff - nextOffset : nextOffset - zone.tm_gmtoff;
    const int64_t margin = std::max(NeighbourMargin, apart);
    return step > 0 ? edge - margin : edge + margin;
}

bool sameZone(const Span& a, const Span& b) {
    return a.offset == b.offset && a.isDst == b.isDst && a.zone == b.zone;
}

bool contains(const Span& span, int64_t local) {
    return span.localFrom <= local && local <= span.localTo;
}

// The cached span that holds the local time, or null.
const Span* findSpan(LocalZoneCache& cache, int64_t local) {
    std::vector<Span>& spans = cache.spans;
    if (cache.lastUsed < spans.size() && contains(spans[cache.lastUsed], local)) {
        return &spans[cache.lastUsed];
    }
    if (spans.empty()) {
        return nullptr;
    }
    // The spans are apart, so the one that holds the time is the first one ending at it or later.
    const Span* found = nullptr;
    const std::vector<uint32_t>& buckets = cache.firstSpanOfBucket;
    const int64_t bucket = floorDiv(local - CachedFrom, LocalZoneCache::BucketSeconds);
    if (bucket >= 0 && static_cast<uint64_t>(bucket) < buckets.size()) {
        found = spans.data() + buckets[static_cast<size_t>(bucket)];
        const Span* const end = spans.data() + spans.size();
        while (found != end && found->localTo < local) {
            ++found;
        }
        if (found == end) {
            return nullptr;
        }
    } else {
        // The last span that begins at or before the time, halving without a branch on the
        // times: the dates of a packet's messages jump about, which a branching search would
        // mispredict.
        found = spans.data();
        for (size_t count = spans.size(); count > 1;) {
            const size_t half = count / 2;
            found = found[half].localFrom <= local ? found + half : found;
            count -= half;
        }
    }
    if (!contains(*found, local)) {
        return nullptr;
    }
    cache.lastUsed = static_cast<size_t>(found - spans.data());
    return found;
}

// Sets the first span of every bucket after the spans changed.
void indexSpans(LocalZoneCache& cache) {
    const std::vector<Span>& spans = cache.spans;
    std::vector<uint32_t>& buckets = cache.firstSpanOfBucket;
    buckets.resize(
        static_cast<size_t>((CachedTo - CachedFrom) / LocalZoneCache::BucketSeconds + 1));
    size_t first = 0;
    for (size_t bucket = 0; bucket < buckets.size(); ++bucket) {
        const int64_t start =
            CachedFrom + static_cast<int64_t>(bucket) * LocalZoneCache::BucketSeconds;
        while (first < spans.size() && spans[first].localTo < start) {
            ++first;
        }
        buckets[bucket] = static_cast<uint32_t>(first);
    }
}

// True when a cached span of the zone of `local`, the local time of `time`, ends so close to it
// that searching from here would find that span again.
bool nearKnownSpan(const LocalZoneCache& cache, int64_t time, const std::tm& local) {
    const int64_t at = time + local.tm_gmtoff;
    const Span zone{at, at, local.tm_gmtoff, local.tm_isdst, local.tm_zone};
    const std::vector<Span>& spans = cache.spans;
    const auto after = std::upper_bound(spans.begin(), spans.end(), at,
                                        [](int64_t t, const Span& s) { return t < s.localFrom; });
    constexpr int64_t Near = SteadyMargin + SearchStep;
    return (after != spans.end() && sameZone(*after, zone) && after->localFrom - at <= Near) ||
           (after != spans.begin() && sameZone(*(after - 1), zone) &&
            at - (after - 1)->localTo <= Near);
}

// Files the span of steady offset around the calendar time `time`, whose local time is `local`.
void learnSpan(LocalZoneCache& cache, int64_t time, const std::tm& local) {
    if (cache.asked <= LocalZoneCache::SearchAfter ||
        cache.searches == LocalZoneCache::SearchLimit || nearKnownSpan(cache, time, local)) {
        return;
    }
    ++cache.searches;
    const int64_t first = spanEnd(time, -SearchStep, local);
    const int64_t last = spanEnd(time, SearchStep, local);
    if (first > last) {
        return;
    }
    Span span{first + local.tm_gmtoff, last + local.tm_gmtoff, local.tm_gmtoff, local.tm_isdst,
              local.tm_zone};
    std::vector<Span>& spans = cache.spans;
    auto at = std::upper_bound(spans.begin(), spans.end(), span.localFrom,
                               [](int64_t t, const Span& s) { return t < s.localFrom; });
    // Spans of the same offset that overlap are one span; spans of different offsets cannot.
    if (at != spans.begin() && (at - 1)->localTo >= span.localFrom && sameZone(*(at - 1), span)) {
        --at;
        span.localFrom = at->localFrom;
        span.localTo = std::max(span.localTo, at->localTo);
        at = spans.erase(at);
    }
    while (at != spans.end() && at->localFrom <= span.localTo && sameZone(*at, span)) {
        span.localTo = std::max(span.localTo, at->localTo);
        at = spans.erase(at);
    }
    spans.insert(at, span);
    cache.lastUsed = spans.size();
    indexSpans(cache);
}

// The span of the cache that answers the local time; null when the cache has none.
const Span* answerFromCache(LocalZoneCache& cache, int64_t localAsUtc) {
    const Span* span = findSpan(cache, localAsUtc);
    if (span != nullptr) {
        cache.asked += cache.asked <= LocalZoneCache::SearchAfter ? 1 : 0;
    }
    return span;
}

}  // namespace

int64_t fromLocalTime(std::tm& local, LocalZoneCache& cache) {
    if (local.tm_year < CachedYearsFrom || local.tm_year > CachedYearsTo) {
        return fromLocalTime(local);
    }
    // The fields roll over as the C library rolls them: linearly, as for UTC.
    const int64_t asUtc = fromUtcTime(local);
    const Span* span = answerFromCache(cache, asUtc);
    if (span == nullptr) {
        cache.asked += cache.asked <= LocalZoneCache::SearchAfter ? 1 : 0;
        const int64_t time = fromLocalTime(local);
        if (time != -1 && time == asUtc - local.tm_gmtoff) {
            learnSpan(cache, time, local);
        }
        return time;
    }
    std::tm result = toUtcTime(asUtc);
    result.tm_isdst = span->isDst;
    result.tm_gmtoff = span->offset;
    result.tm_zone = span->zone;
    local = result;
    return asUtc - span->offset;
}

bool cachedLocalZone(LocalZoneCache& cache, int64_t localAsUtc, LocalZone& zone) {
    if (localAsUtc < CachedFrom || localAsUtc > CachedTo) {
        return false;
    }
    const Span* span = answerFromCache(cache, localAsUtc);
    if (span == nullptr) {
        return false;
    }
    zone = LocalZone{span->offset, span->isDst, span->zone};
    return true;
}

int64_t fromUtcTime(const std::tm& utc) {
    const int64_t months = static_cast<int64_t>(utc.tm_year) * 12 + utc.tm_mon;
    const int64_t year = 1900 + floorDiv(months, 12);
    const int64_t month = months - floorDiv(months, 12) * 12 + 1;
    const int64_t days = daysFromCivil(year, month, 1) + utc.tm_mday - 1;
    return days * SecondsPerDay + static_cast<int64_t>(utc.tm_hour) * 3600 +
           static_cast<int64_t>(utc.tm_min) * 60 + utc.tm_sec;
}

}  // namespace platform
