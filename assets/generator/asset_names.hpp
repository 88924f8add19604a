#pragma once
// Names under which the generated art and sounds are listed in manifest.json. Game code may include this
// header to look assets up by name; it holds constants only.
#include <array>
#include <string_view>

namespace kl::asset_names {

// Theme art: a kind's prefix followed at once by the theme id ("deck_roses"). Every theme of the catalogue
// has every kind; "main" is each kind's default.
inline constexpr std::string_view kDeckPrefix = "deck_";                    // 52 faces, frame = card id
inline constexpr std::string_view kCardbackPrefix = "cardback_";
inline constexpr std::string_view kBackgroundPrefix = "background_";        // all one size
inline constexpr std::string_view kHintShinePrefix = "hintshine_";
inline constexpr std::string_view kCardPlaceholderPrefix = "cardplaceholder_";
inline constexpr std::string_view kTopBarPrefix = "topbar_";
inline constexpr std::string_view kBottomBarPrefix = "bottombar_";
inline constexpr std::string_view kCardSymbolPrefix = "cardsymbol_";        // 4 frames, frame = suit
// Small sheets for the themes window's tiles, so a tile never loads a whole deck or background:
// "tiledeck_" + id holds the six faces of kTileDeckCards in that order (card size), "tilebackground_" + id
// the central kTileBackgroundWidth x kTileBackgroundHeight of the theme's background, pixel for pixel.
inline constexpr std::string_view kTileDeckPrefix = "tiledeck_";
inline constexpr std::string_view kTileBackgroundPrefix = "tilebackground_";
inline constexpr std::array<int, 6> kTileDeckCards = {51, 37, 23, 38, 24, 10};
inline constexpr int kTileBackgroundWidth = 448;
inline constexpr int kTileBackgroundHeight = 336;

inline constexpr std::string_view kDeckMain = "deck_main";
inline constexpr std::string_view kCardbackMain = "cardback_main";
inline constexpr std::string_view kCardPlaceholderMain = "cardplaceholder_main";
inline constexpr std::string_view kBackgroundMain = "background_main";
inline constexpr std::string_view kHintShineMain = "hintshine_main";
inline constexpr std::string_view kCardSymbolMain = "cardsymbol_main";
inline constexpr std::string_view kTopBarMain = "topbar_main";
inline constexpr std::string_view kBottomBarMain = "bottombar_main";

// Table art shared by every theme.
inline constexpr std::string_view kCardShadow = "card_shadow";          // 90 x 90, stretched over a shadow box
inline constexpr std::string_view kCardBackShadow = "card_back_shadow"; // origin at its bottom centre
inline constexpr std::string_view kVegasMarkerX = "vegas_marker_x";     // empty stock, no more passes
inline constexpr std::string_view kVegasMarkerO = "vegas_marker_o";     // empty stock, recycle allowed

// The game screen's overlay: info icons (the coin with its shine frames), bar buttons, the hint bulb and
// the auto-complete button.
inline constexpr std::string_view kIconScore = "icon_info_score";
inline constexpr std::string_view kIconTime = "icon_info_time";
inline constexpr std::string_view kIconMoves = "icon_info_moves";
inline constexpr std::string_view kIconCoin = "icon_info_coin";
inline constexpr std::string_view kIconDealCompleted = "icon_deal_completed";
inline constexpr std::string_view kButtonSettings = "button_main_settings";
inline constexpr std::string_view kButtonThemes = "button_main_themes";
inline constexpr std::string_view kButtonNewGame = "button_main_newgame";
inline constexpr std::string_view kButtonHint = "button_main_hint";
inline constexpr std::string_view kButtonUndo = "button_main_undo";
inline constexpr std::string_view kLightbulb = "lightbulb";
inline constexpr std::string_view kLightbulbOff = "lightbulb_off";
inline constexpr std::string_view kSparkle = "lightbulb_sparkle";
inline constexpr std::string_view kAutoCompleteBody = "autocomplete_body";   // three-slice, 30-px caps
inline constexpr std::string_view kAutoCompleteWide = "autocomplete_wide";   // its height sizes the button
inline constexpr std::string_view kAutoCompleteIcon = "autocomplete_icon";
// The gestures' art: the swipe icons (undo, redo, hint) and the legend's arrow, which points left. Each is
// painted at kGestureArtResolution times the size it has at scale 1, so the icon that flashes at two and a
// half times that size stays crisp; the game divides its scales by it.
inline constexpr std::string_view kGestureUndo = "gesture_undo";
inline constexpr std::string_view kGestureRedo = "gesture_redo";
inline constexpr std::string_view kGestureHint = "gesture_hint";
inline constexpr std::string_view kGestureArrow = "gesture_arrow";
inline constexpr double kGestureArtResolution = 2;

// Engine helpers.
inline constexpr std::string_view kPixel = "pixel"; // plain white square
inline constexpr std::string_view kGlow = "glow";   // soft white disc, fading to transparent

// Interface art: windows, buttons and widgets, drawn by the slicers and stretchers of ui/drawing.
inline constexpr std::string_view kWindowBody = "window_body";                  // 50 x 50, stretched
inline constexpr std::string_view kWindowShadow = "window_shadow";              // 90 x 90, stretched
inline constexpr std::string_view kWindowInnerStroke = "window_inner_stroke";   // 254 x 254, stretched
inline constexpr std::string_view kWindowTopbar = "window_topbar";              // three-slice, 18-px caps
inline constexpr std::string_view kWindowStripe = "window_stripe";              // one drifting stripe
inline constexpr std::string_view kWindowShine = "window_shine";                // the sweeping shine
inline constexpr std::string_view kButtonBlue = "button_blue";                  // three-slice, 38-px caps
inline constexpr std::string_view kButtonBody = "button_body";                  // three-slice, 30-px caps, tinted
inline constexpr std::string_view kButtonClose = "button_close";                // a window's close button
inline constexpr std::string_view kCoinBox = "coin_box";                        // three-slice, 20-px caps
inline constexpr std::string_view kOptionSwitchFrame = "option_switch_frame";   // 102 x 102, stretched
inline constexpr std::string_view kOptionSwitchKnob = "option_switch_knob";     // three-slice, 28-px caps
inline constexpr std::string_view kScrollSlider = "scroll_slider";              // 6 x 6, stretched
inline constexpr std::string_view kScrollShadowTop = "scroll_shadow_top";       // three-slice, 10-px caps
inline constexpr std::string_view kScrollShadowBottom = "scroll_shadow_bottom"; // three-slice, 10-px caps
inline constexpr std::string_view kTickBoxBase = "tick_box_base";               // nine-slice, 28-px corners
inline constexpr std::string_view kTickBox = "tick_box";                        // the empty box
inline constexpr std::string_view kTickBoxTick = "tick_box_tick";               // the tick over it
inline constexpr std::string_view kPopStar = "pop_star";                        // a jumping, tumbling star
// Dialogs: icons, buttons, boxes and badges (shining icons are strips of frames).
inline constexpr std::string_view kDialogCoin = "dlg_coin";                  // shine frames
inline constexpr std::string_view kDialogCoinWhite = "dlg_coin_white";       // white overlay of the coin
inline constexpr std::string_view kDialogCoinShine = "dlg_coin_shine";       // glow overlay of the coin
inline constexpr std::string_view kDialogTrophy = "dlg_trophy";              // shine frames
inline constexpr std::string_view kDialogTrophyWhite = "dlg_trophy_white";   // same frames, white
inline constexpr std::string_view kDialogTrophyPlaceholder = "dlg_trophy_placeholder";
inline constexpr std::string_view kDialogStar = "dlg_star";                  // shine frames
inline constexpr std::string_view kDialogSwirl = "dlg_swirl";
inline constexpr std::string_view kDialogHighscoreRibbon = "dlg_highscore_ribbon";
inline constexpr std::string_view kDialogTwoXBadge = "dlg_twox_badge";
inline constexpr std::string_view kDialogShopDoubleCoins = "shop_double_coins";
inline constexpr std::string_view kDialogVideo2x = "video_2x";               // its height fixes the coin box
inline constexpr std::string_view kDialogIconNewDeal = "dlg_icon_new_deal";
inline constexpr std::string_view kDialogIconReplay = "dlg_icon_replay";
inline constexpr std::string_view kDialogIconDay = "dlg_icon_day";

// Parts of the celebration sequences, and the sequences by name (in sequences.json).
inline constexpr std::string_view kSeqRibbonRed = "seq_ribbon_red";
inline constexpr std::string_view kSeqRibbonGold = "seq_ribbon_gold";
// The two ribbons' art: the band's tails take kRibbonTail at each end, and its face, where the title
// stands, begins kRibbonFaceInset in from each end of the sprite.
inline constexpr int kRibbonRedWidth = 820;
inline constexpr int kRibbonGoldWidth = 860;
inline constexpr int kRibbonHeight = 190;
inline constexpr int kRibbonTail = 90;
inline constexpr double kRibbonFaceInset = 0.7 * kRibbonTail;
inline constexpr std::string_view kSeqKing = "seq_king";
inline constexpr std::string_view kSeqHandLeft = "seq_hand_left";
inline constexpr std::string_view kSeqHandRight = "seq_hand_right";
inline constexpr std::string_view kSeqGiftBox = "seq_gift_box_";  // followed by the gift number 0..2
inline constexpr std::string_view kSeqGiftLid = "seq_gift_lid_";
inline constexpr std::string_view kSeqRays = "seq_rays";
inline constexpr std::string_view kSeqSparkle = "seq_sparkle";
inline constexpr std::string_view kSeqGlow = "seq_glow";
inline constexpr std::string_view kSequencesFile = "sequences.json";
inline constexpr std::string_view kSeqEndRibbon = "sq_endgame_ribbon";
inline constexpr std::string_view kSeqEndKing = "sq_endgame_king";
inline constexpr std::string_view kSeqChallengeRibbon = "sq_challenge_ribbon";
inline constexpr std::string_view kSeqChallengeKing = "sq_challenge_king";
inline constexpr std::string_view kSeqChallengeHandLeft = "sq_challenge_hand_left";
inline constexpr std::string_view kSeqChallengeHandRight = "sq_challenge_hand_right";
inline constexpr std::string_view kSeqChallengeGift = "sq_challenge_gift_"; // followed by the gift number 0..2
inline constexpr std::string_view kSeqChallengeShine = "sq_challenge_big_shine";

// Language art: one 120 x 120 icon per language index.
inline constexpr std::string_view kLanguageIcons = "language_icons";

// Settings rows: one icon per row kind ("settings_icon_" and the kind's short name, 120 x 120), the side
// buttons (all three pictures one size: the arrow's is every row's hit box) and the swipe legend's arrow,
// which points left.
inline constexpr std::string_view kSettingsIconPrefix = "settings_icon_";
inline constexpr std::string_view kSettingsRowArrow = "settings_row_arrow";
inline constexpr std::string_view kSettingsSwitchOn = "settings_switch_on";
inline constexpr std::string_view kSettingsSwitchOff = "settings_switch_off";
inline constexpr std::string_view kSettingsSwipeArrow = "settings_swipe_arrow";
// Statistics: the score, time and moves icons, the win and loss parts of the bar (nine-slice, 6-px
// corners) and the page arrow (it points left; the right arrow is drawn mirrored).
inline constexpr std::string_view kStatsIconScore = "stats_icon_score";
inline constexpr std::string_view kStatsIconTime = "stats_icon_time";
inline constexpr std::string_view kStatsIconMoves = "stats_icon_moves";
inline constexpr std::string_view kStatsBarWin = "stats_bar_win";
inline constexpr std::string_view kStatsBarLoss = "stats_bar_loss";
inline constexpr std::string_view kStatsArrow = "stats_arrow";

// Rewarded videos: the free-coins icon of the video buttons and their loading spinner; the desktop's
// stand-in video (its scene, turning rays, the big coin and the close cross).
inline constexpr std::string_view kFreeCoinsIcon = "svc_free_coins_icon";
inline constexpr std::string_view kVideoSpinner = "svc_spinner";
inline constexpr std::string_view kVideoScene = "svc_video_scene";
inline constexpr std::string_view kVideoRays = "svc_video_rays";
inline constexpr std::string_view kVideoCoin = "svc_video_coin";
inline constexpr std::string_view kVideoClose = "svc_video_close";

// The themes window, its tiles, the theme preview with its unlock button, and the shop with its tiles.
inline constexpr std::string_view kThemeItemBg = "theme_item_bg";                  // 90 x 90 plate, its alpha shapes the tile
inline constexpr std::string_view kThemeItemBgBorder = "theme_item_bg_border";     // 100 x 100, 5 px beyond the plate, 10 below
inline constexpr std::string_view kThemesFrameGlow = "themes_frame_glow";          // 100 x 100, over the border
inline constexpr std::string_view kThemeItemPreviewBg = "theme_item_preview_bg";   // 90 x 50, the header's shape
inline constexpr std::string_view kThemePreviewBorder = "theme_preview_border";    // 90 x 72, the header's border
inline constexpr std::string_view kThemesCardGlow = "themes_card_glow";            // around a card of the deck's size
inline constexpr std::string_view kThemesCardShine = "themes_card_shine";          // frames of a sweep over a card
inline constexpr std::string_view kThemeSelectFinger = "theme_select_finger";      // the pointing hand on a part
inline constexpr std::string_view kThemeFinger = "finger_sprite";                  // the same hand on the background
inline constexpr std::string_view kButtonThemesShop = "button_themes_shop";        // the header's shop button
inline constexpr std::string_view kButtonUnlockGreen = "button_sprite_green";      // three-slice, 30-px caps
inline constexpr std::string_view kButtonUnlockGray = "button_sprite_gray";        // three-slice, 30-px caps
inline constexpr std::string_view kCoinGray = "coin_sprite_gray";                  // the coin, dull
inline constexpr std::string_view kUnlockEmblem = "unlock_anim_sprite";            // frames: the padlock springs open
inline constexpr std::string_view kShopItemBg = "shop_item_bg";                    // a shop tile's plate, 402 wide
inline constexpr std::string_view kShopItemSticker = "shop_item_sticker";          // the title's sticker
inline constexpr std::string_view kShopItemButton = "shop_item_button";            // three-slice, 30-px caps
inline constexpr std::string_view kShopItemSpinner = "shop_item_spinner";          // turns while a text is missing
inline constexpr std::string_view kShopIconCoins = "shop_icon_coins";              // a shop tile's default icon
inline constexpr std::string_view kThemesIconFreeCoins = "themes_icon_free_coins"; // the free-coins icon, small, for the header

// Sounds in the order of their numbers: the manifest lists them so that index = sound number.
inline constexpr std::array<std::string_view, 8> kSounds = {
    "snd_card_pick_up",      // 0
    "snd_card_place",        // 1
    "snd_card_shuffle",      // 2 waste recycled into the stock
    "snd_card_wiggle",       // 3 wiggle and error
    "snd_unlock",            // 4 theme unlocked
    "snd_game_win",          // 5
    "snd_window_swoosh",     // 6
    "snd_click",             // 7 button click
};

} // namespace kl::asset_names
