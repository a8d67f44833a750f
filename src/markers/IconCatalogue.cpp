#include "markers/IconCatalogue.h"

#include <algorithm>
#include <array>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

// Captions and ids exactly as the symbol list has always offered them (typos of ids included: they name
// images of the icon set).
constexpr std::array<IconEntry, kIconCount> kCatalogue{{
    {"", "", IconShadow::Standard},
    {"Interessanter Punkt", "poi", IconShadow::Own},
    {"Kunst", "arts", IconShadow::Own},
    {"Bar", "bar", IconShadow::Own},
    {"Punkt (blau)", "blue-dot", IconShadow::Common},
    {"Punkt (grün)"_cp1252, "green-dot", IconShadow::Common},
    {"Punkt (hellblau)", "ltblue-dot", IconShadow::Common},
    {"Punkt (orange)", "orange-dot", IconShadow::Common},
    {"Punkt (rosa)", "pink-dot", IconShadow::Common},
    {"Punkt (purpur)", "purple-dot", IconShadow::Common},
    {"Punkt (rot)", "red-dot", IconShadow::Common},
    {"Punkt (gelb)", "yellow-dot", IconShadow::Common},
    {"Stecknadel (blau)", "blue-pushpin", IconShadow::Common},
    {"Stecknadel (grün)"_cp1252, "grn-pushpin", IconShadow::Common},
    {"Stecknadel (hellblau)", "ltblu-pushpin", IconShadow::Common},
    {"Stecknadel (pink)", "pink-pushpin", IconShadow::Own},
    {"Stecknadel (rosa)", "pink-pushpin", IconShadow::Own},
    {"Stecknadel (purpur)", "purple-pushpin", IconShadow::Common},
    {"Stecknadel (rot)", "red-pushpin", IconShadow::Common},
    {"Stecknadel (gelb)", "ylw-pushpin", IconShadow::Common},
    {"Standard (blau)", "blue", IconShadow::Common},
    {"Standard (hellblau)", "lightblue", IconShadow::Common},
    {"Standard (orange)", "orange", IconShadow::Common},
    {"Standard (rosa)", "pink", IconShadow::Common},
    {"Standard (purpur)", "purple", IconShadow::Common},
    {"Standard (rot)", "red", IconShadow::Common},
    {"Standard (gelb)", "yellow", IconShadow::Common},
    {"Bus", "bus", IconShadow::Own},
    {"Taxi", "cabs", IconShadow::Own},
    {"Kamera", "camera", IconShadow::Own},
    {"Lagerfeuer", "campfire", IconShadow::Own},
    {"Camping-Platz", "campground", IconShadow::Own},
    {"Achtung", "caution", IconShadow::Own},
    {"Kaffeehaus", "coffeehouse", IconShadow::Own},
    {"Münzwäscherei"_cp1252, "convienancestore", IconShadow::Own},
    {"Radfahrer", "cycling", IconShadow::Own},
    {"Dollar", "dollar", IconShadow::Own},
    {"Trinkwasser", "drinking_water", IconShadow::Own},
    {"Erdbeben", "earthquake", IconShadow::Own},
    {"Elektronik", "electronics", IconShadow::Own},
    {"Euro", "euro", IconShadow::Own},
    {"Steinschlag", "fallingrocks", IconShadow::Own},
    {"Fähre"_cp1252, "ferry", IconShadow::Own},
    {"Feuerwehr", "firedept", IconShadow::Own},
    {"Fischen", "fishing", IconShadow::Own},
    {"Flagge", "flag", IconShadow::Own},
    {"Gas", "gas", IconShadow::Own},
    {"Golfen", "golfer", IconShadow::Own},
    {"Einkaufsladen", "grocerystore", IconShadow::Own},
    {"Hubschrauber", "helicopter", IconShadow::Own},
    {"Wanderer", "hiker", IconShadow::Own},
    {"Gärtnerei"_cp1252, "homegardenbusiness", IconShadow::Own},
    {"Reiten", "horsebackriding", IconShadow::Own},
    {"Krankenhaus", "hospitals", IconShadow::Own},
    {"Heisse Quellen", "hotsprings", IconShadow::Own},
    {"Info", "info", IconShadow::Own},
    {"Info-Kreis", "info_circle", IconShadow::Own},
    {"Landmarkierung", "landmarks-jp", IconShadow::Own},
    {"Unterkunft", "lodging", IconShadow::Own},
    {"Mann", "man", IconShadow::Own},
    {"Schiffahrt", "marina", IconShadow::Own},
    {"Mechaniker", "mechanic", IconShadow::Own},
    {"Motorradfahrer", "motorcycling", IconShadow::Own},
    {"MSMarker", "msmarker", IconShadow::Own},
    {"Parkplatz", "parkinglot", IconShadow::Own},
    {"Halb bewölkt"_cp1252, "partly_cloudy", IconShadow::Own},
    {"Apotheke", "pharmacy-us", IconShadow::Own},
    {"Rastplatz", "picnic", IconShadow::Own},
    {"Flugzeug", "plane", IconShadow::Own},
    {"Polizei", "police", IconShadow::Own},
    {"Postamt (Japan)", "postoffice-jp", IconShadow::Own},
    {"Postamt (US)", "postoffice-us", IconShadow::Own},
    {"Fragezeichen", "question", IconShadow::Own},
    {"Bahn", "rail", IconShadow::Own},
    {"Regen", "rain", IconShadow::Own},
    {"Förster"_cp1252, "rangerstation", IconShadow::Own},
    {"Immobilien", "realestate", IconShadow::Own},
    {"Recycling", "recycle", IconShadow::Own},
    {"Restaurant", "restaurant", IconShadow::Own},
    {"Segeln", "sailing", IconShadow::Own},
    {"Frisör"_cp1252, "salon", IconShadow::Own},
    {"Einkaufen", "shopping", IconShadow::Own},
    {"Skifahren", "ski", IconShadow::Own},
    {"Schnellimbiß"_cp1252, "snack_bar", IconShadow::Own},
    {"Schneeflocke", "snowflake_simple", IconShadow::Own},
    {"Sportplatz", "sportvenue", IconShadow::Own},
    {"U-Bahn", "subway", IconShadow::Own},
    {"Sonne", "sunny", IconShadow::Own},
    {"Schwimmen", "swimming", IconShadow::Own},
    {"Toilette", "toilets", IconShadow::Own},
    {"Wanderpfad", "trail", IconShadow::Own},
    {"Strassenbahn", "tram", IconShadow::Own},
    {"Baum", "tree", IconShadow::Own},
    {"Lastwagen", "truck", IconShadow::Own},
    {"Vulkan", "volcano", IconShadow::Own},
    {"Wasser", "water", IconShadow::Own},
    {"Wasserfall", "waterfalls", IconShadow::Own},
    {"Webcam", "webcam", IconShadow::Own},
    {"Behindert", "wheel_chair_accessible", IconShadow::Own},
    {"Frau", "woman", IconShadow::Own},
    {"Yen", "yen", IconShadow::Own},
}};

}  // namespace

std::span<const IconEntry, kIconCount> iconCatalogue() {
    return std::span<const IconEntry, kIconCount>(kCatalogue);
}

std::vector<const IconEntry*> iconDisplayOrder(const TextCompare& compare) {
    std::vector<const IconEntry*> display;
    display.reserve(kCatalogue.size());
    for (const IconEntry& entry : kCatalogue) display.push_back(&entry);
    std::stable_sort(display.begin(), display.end(), [&compare](const IconEntry* a, const IconEntry* b) {
        // The empty caption leads whatever the collator thinks of it.
        if (a->caption.empty() || b->caption.empty()) return a->caption.empty() && !b->caption.empty();
        return compare(a->caption, b->caption) < 0;
    });
    return display;
}

std::optional<std::size_t> findIconById(const std::vector<const IconEntry*>& display, std::string_view id) {
    for (std::size_t i = 0; i < display.size(); ++i)
        if (display[i]->id == id) return i;
    return std::nullopt;
}

}  // namespace pinforge
