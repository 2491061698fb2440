/*
 * Invents the Japanese names a made-up racing world needs, by drawing parts from fixed tables and
 * joining them. Text is built, measured and compared as UTF-8, and `sj` is applied only as the
 * finished strings are stored or returned. Names of horses, people, companies, breeders and races
 * are entered in the shared set `m_used` under a one-letter prefix, so each kind is kept unique on
 * its own and one NameMaker has to serve all names that must not clash. Owners carry a crown that
 * the caller can hand to `horse` as a prefix. Every choice takes draws from the caller's Rng, so
 * adding, dropping or reordering a draw or a table entry changes the names that follow.
 */
#include "samplefeed/feed/names.h"

#include <cstdint>
#include <vector>

#include "platform/text/cp932.h"

namespace kv::samplefeed {

using kv::text::sj;

namespace {

// One name part in two spellings that are appended in step, so the kana name and its Latin form
// always describe the same parts. Both pointers refer to string literals and need no owner.
struct Word {
    const char *kana;    // UTF-8 full-width katakana
    const char *latin;
};

// Words horse names are made of.
const Word kHorseWords[] = {
    {"ゴールド", "Gold"}, {"シップ", "Ship"}, {"ディープ", "Deep"}, {"インパクト", "Impact"},
    {"キング", "King"}, {"クイーン", "Queen"}, {"ロード", "Lord"}, {"スター", "Star"},
    {"ブライト", "Bright"}, {"ミッション", "Mission"}, {"サンデー", "Sunday"},
    {"サイレンス", "Silence"}, {"ウイン", "Win"}, {"テイオー", "Teio"}, {"ダイヤ", "Diamond"},
    {"スカーレット", "Scarlet"}, {"ヴィクトリー", "Victory"}, {"ベガ", "Vega"},
    {"ユニバース", "Universe"}, {"ブラック", "Black"}, {"ホワイト", "White"}, {"レッド", "Red"},
    {"ブルー", "Blue"}, {"グリーン", "Green"}, {"シルバー", "Silver"}, {"サクラ", "Sakura"},
    {"カゼ", "Kaze"}, {"ソラ", "Sora"}, {"ウミ", "Umi"}, {"ヤマ", "Yama"}, {"ハヤテ", "Hayate"},
    {"イカズチ", "Ikazuchi"}, {"アラシ", "Arashi"}, {"ヒカリ", "Hikari"}, {"ホマレ", "Homare"},
    {"ツバサ", "Tsubasa"}, {"ミライ", "Mirai"}, {"キズナ", "Kizuna"}, {"ユメ", "Yume"},
    {"ハナ", "Hana"}, {"ツキ", "Tsuki"}, {"ホシ", "Hoshi"}, {"タイヨウ", "Taiyo"},
    {"ライト", "Light"}, {"ナイト", "Knight"}, {"ムーン", "Moon"}, {"サン", "Sun"},
    {"スカイ", "Sky"}, {"オーシャン", "Ocean"}, {"リバー", "River"}, {"フォレスト", "Forest"},
    {"ストーム", "Storm"}, {"サンダー", "Thunder"}, {"ファイア", "Fire"}, {"アイス", "Ice"},
    {"ウインド", "Wind"}, {"ドリーム", "Dream"}, {"ホープ", "Hope"}, {"グローリー", "Glory"},
    {"レジェンド", "Legend"}, {"ヒーロー", "Hero"}, {"プリンス", "Prince"},
    {"プリンセス", "Princess"}, {"エンペラー", "Emperor"}, {"ジャック", "Jack"},
    {"エース", "Ace"}, {"ジョーカー", "Joker"}, {"ハート", "Heart"}, {"ソウル", "Soul"},
    {"スピリット", "Spirit"}, {"マジック", "Magic"}, {"ミラクル", "Miracle"},
    {"フラッシュ", "Flash"}, {"ロケット", "Rocket"}, {"ジェット", "Jet"},
    {"メテオ", "Meteor"}, {"コメット", "Comet"}, {"ギャラクシー", "Galaxy"},
    {"オーロラ", "Aurora"}, {"レイン", "Rain"}, {"スノー", "Snow"}, {"クラウン", "Crown"},
    {"ティアラ", "Tiara"}, {"ルビー", "Ruby"}, {"サファイア", "Sapphire"},
    {"エメラルド", "Emerald"}, {"パール", "Pearl"}, {"オパール", "Opal"}, {"ローズ", "Rose"},
    {"リリー", "Lily"}, {"デイジー", "Daisy"}, {"ベル", "Bell"}, {"メロディ", "Melody"},
    {"ハーモニー", "Harmony"}, {"ソング", "Song"}, {"ダンス", "Dance"}, {"ワルツ", "Waltz"},
    {"タンゴ", "Tango"}, {"サンバ", "Samba"}, {"ボレロ", "Bolero"}, {"ラプソディ", "Rhapsody"},
    {"アロー", "Arrow"}, {"ブレイブ", "Brave"}, {"ワイルド", "Wild"}, {"タフ", "Tough"},
    {"スマート", "Smart"}, {"クール", "Cool"}, {"ハッピー", "Happy"}, {"ラッキー", "Lucky"},
    {"マーベラス", "Marvelous"}, {"ファンタジー", "Fantasy"}, {"フェアリー", "Fairy"},
    {"エンジェル", "Angel"}, {"デビル", "Devil"}, {"タイガー", "Tiger"}, {"ライオン", "Lion"},
    {"イーグル", "Eagle"}, {"ファルコン", "Falcon"}, {"ホーク", "Hawk"}, {"ウルフ", "Wolf"},
    {"ドラゴン", "Dragon"}, {"フェニックス", "Phoenix"}, {"ペガサス", "Pegasus"},
    {"ユニコーン", "Unicorn"}, {"グリフォン", "Griffon"}, {"アトラス", "Atlas"},
    {"オリオン", "Orion"}, {"シリウス", "Sirius"}, {"リゲル", "Rigel"}, {"アルタイル", "Altair"},
    {"カペラ", "Capella"}, {"スピカ", "Spica"}, {"アンタレス", "Antares"},
    {"ポラリス", "Polaris"}, {"プレアデス", "Pleiades"}, {"ノヴァ", "Nova"},
    {"ゼウス", "Zeus"}, {"アポロ", "Apollo"}, {"アテナ", "Athena"}, {"ヘラ", "Hera"},
    {"ミューズ", "Muse"}, {"ガイア", "Gaia"}, {"テラ", "Terra"}, {"ルナ", "Luna"},
    {"ソル", "Sol"}, {"アクア", "Aqua"}, {"イグニス", "Ignis"}, {"ブリーズ", "Breeze"},
    {"トルネード", "Tornado"}, {"ハリケーン", "Hurricane"}, {"サイクロン", "Cyclone"},
    {"マーチ", "March"}, {"エイプリル", "April"}, {"メイ", "May"}, {"ジューン", "June"},
    {"オータム", "Autumn"}, {"サマー", "Summer"}, {"ウインター", "Winter"},
    {"スプリング", "Spring"}, {"モーニング", "Morning"}, {"イブニング", "Evening"},
    {"ミッドナイト", "Midnight"}, {"トゥモロー", "Tomorrow"}, {"フューチャー", "Future"},
    {"ワールド", "World"}, {"アース", "Earth"}, {"エターナル", "Eternal"},
    {"インフィニティ", "Infinity"}, {"ゼロ", "Zero"}, {"ワン", "One"}, {"セブン", "Seven"},
    {"テン", "Ten"}, {"ミリオン", "Million"}, {"ボーイ", "Boy"}, {"ガール", "Girl"},
    {"レディ", "Lady"}, {"ジェントル", "Gentle"}, {"ノーブル", "Noble"}, {"ロイヤル", "Royal"},
    {"マスター", "Master"}, {"チャンプ", "Champ"}, {"ウォーリア", "Warrior"},
    {"サムライ", "Samurai"}, {"ニンジャ", "Ninja"}, {"ショウグン", "Shogun"},
    {"カムイ", "Kamui"}, {"イナズマ", "Inazuma"}, {"タケル", "Takeru"}, {"ヤマト", "Yamato"},
    {"ムサシ", "Musashi"}, {"コジロウ", "Kojiro"}, {"マサムネ", "Masamune"},
    {"ヨシツネ", "Yoshitsune"}, {"ベンケイ", "Benkei"}, {"ハヤブサ", "Hayabusa"},
    {"ツルギ", "Tsurugi"}, {"カブト", "Kabuto"}, {"ヨロイ", "Yoroi"}, {"ミコト", "Mikoto"},
    {"シズカ", "Shizuka"}, {"カオル", "Kaoru"}, {"アヤメ", "Ayame"}, {"スミレ", "Sumire"},
    {"モミジ", "Momiji"}, {"カエデ", "Kaede"}, {"ツバキ", "Tsubaki"}, {"アザミ", "Azami"},
};

// Fragments invented names are made of, two or three to a name, with their Latin spelling.
const Word kFragments[] = {
    {"アル", "Al"},   {"ベル", "Bel"},  {"ルナ", "luna"}, {"ティ", "ti"},   {"リア", "ria"},  {"ノス", "nos"},
    {"カル", "Cal"},  {"ラン", "ran"},  {"ドル", "dol"},  {"ミア", "mia"},  {"セラ", "Sera"}, {"ロア", "roa"},
    {"ヴァ", "va"},   {"ディ", "di"},   {"エル", "El"},   {"オル", "Or"},   {"マリ", "Mari"}, {"レオ", "Leo"},
    {"シャ", "Sha"},  {"ネロ", "Nero"}, {"リオ", "rio"},  {"ソレ", "Sole"}, {"アン", "An"},   {"ジュ", "ju"},
    {"ロン", "ron"},  {"ミラ", "Mira"}, {"ノア", "Noa"},  {"エレ", "Ele"},  {"カイ", "kai"},  {"リナ", "rina"},
    {"ダン", "dan"},  {"テス", "tes"},  {"フィ", "fi"},   {"ゼン", "zen"},  {"ラル", "ral"},  {"クス", "cus"},
};


// Owners' name prefixes for their horses.
const Word kCrowns[] = {
    {"メイショウ", "Meisho"}, {"マイネル", "Meiner"}, {"エイシン", "Eishin"},
    {"トウカイ", "Tokai"}, {"ダイワ", "Daiwa"}, {"アドマイヤ", "Admire"}, {"シゲル", "Shigeru"},
    {"タガノ", "Tagano"}, {"ナムラ", "Namura"}, {"カシノ", "Kashino"}, {"サンライズ", "Sunrise"},
    {"ショウナン", "Shonan"}, {"コスモ", "Cosmo"}, {"ワンダー", "Wonder"}, {"ゼンノ", "Zenno"},
    {"テイエム", "T M"}, {"ヒシ", "Hishi"}, {"ニシノ", "Nishino"}, {"スズカ", "Suzuka"},
    {"マチカネ", "Machikane"}, {"エアー", "Air"}, {"ビッグ", "Big"}, {"ロジ", "Logi"},
    {"ホウオウ", "Hoo"}, {"レッツゴー", "Let's Go"}, {"ミスター", "Mr."}, {"ドリーム", "Dream"},
    {"キタサン", "Kitasan"}, {"ヴェル", "Vel"}, {"グラン", "Grand"},
};

// First part of a company name. `owner` may put a horse word after it and then adds a tail, and
// the sum must stay within 16 characters, so long entries here make more draws fail.
const Word kCompanyWords[] = {
    {"ブライト", "Bright"}, {"サンライズ", "Sunrise"}, {"グリーン", "Green"},
    {"ノーザン", "Northern"}, {"サザン", "Southern"}, {"イースト", "East"}, {"ウエスト", "West"},
    {"パシフィック", "Pacific"}, {"オリエンタル", "Oriental"}, {"ロイヤル", "Royal"},
    {"グランド", "Grand"}, {"ユニオン", "Union"}, {"ミラクル", "Miracle"}, {"スター", "Star"},
    {"ウイング", "Wing"}, {"フロンティア", "Frontier"}, {"ビクトリー", "Victory"},
    {"ゴールデン", "Golden"}, {"シルバー", "Silver"}, {"クリスタル", "Crystal"},
    {"ドリーム", "Dream"}, {"ホープ", "Hope"}, {"ハピネス", "Happiness"}, {"ラッキー", "Lucky"},
    {"ファースト", "First"}, {"セカンド", "Second"}, {"トップ", "Top"}, {"エース", "Ace"},
    {"ワールド", "World"}, {"グローバル", "Global"}, {"アルファ", "Alpha"}, {"オメガ", "Omega"},
};

// Ends of company names. The Latin spellings begin with their own space because `owner` appends
// them directly, unlike the horse word before them, for which it adds the space itself.
const Word kCompanyTails[] = {
    {"", ""}, {"レーシング", " Racing"}, {"ホースクラブ", " Horse Club"},
    {"ステーブル", " Stable"}, {"ホールディングス", " Holdings"}, {"ファーム", " Farm"},
    {"サラブレッドクラブ", " Thoroughbred Club"}, {"商事", " Shoji"},
};

// A name part in kanji with its reading. The reading is stored because it cannot be worked out
// from the kanji, and it is already half-width, so these names do not go through `HalfWidthKana`.
struct Person3 {
    const char *kanji;
    const char *kana;    // half-width
    const char *latin;
};

// Family names for `person`, and also for the breeders' names that end in 牧場.
const Person3 kSurnames[] = {
    {"佐藤", "ｻﾄｳ", "Sato"}, {"鈴木", "ｽｽﾞｷ", "Suzuki"}, {"高橋", "ﾀｶﾊｼ", "Takahashi"},
    {"田中", "ﾀﾅｶ", "Tanaka"}, {"伊藤", "ｲﾄｳ", "Ito"}, {"渡辺", "ﾜﾀﾅﾍﾞ", "Watanabe"},
    {"山本", "ﾔﾏﾓﾄ", "Yamamoto"}, {"中村", "ﾅｶﾑﾗ", "Nakamura"}, {"小林", "ｺﾊﾞﾔｼ", "Kobayashi"},
    {"加藤", "ｶﾄｳ", "Kato"}, {"吉田", "ﾖｼﾀﾞ", "Yoshida"}, {"山田", "ﾔﾏﾀﾞ", "Yamada"},
    {"佐々木", "ｻｻｷ", "Sasaki"}, {"山口", "ﾔﾏｸﾞﾁ", "Yamaguchi"}, {"松本", "ﾏﾂﾓﾄ", "Matsumoto"},
    {"井上", "ｲﾉｳｴ", "Inoue"}, {"木村", "ｷﾑﾗ", "Kimura"}, {"林", "ﾊﾔｼ", "Hayashi"},
    {"斎藤", "ｻｲﾄｳ", "Saito"}, {"清水", "ｼﾐｽﾞ", "Shimizu"}, {"山崎", "ﾔﾏｻﾞｷ", "Yamazaki"},
    {"森", "ﾓﾘ", "Mori"}, {"池田", "ｲｹﾀﾞ", "Ikeda"}, {"橋本", "ﾊｼﾓﾄ", "Hashimoto"},
    {"阿部", "ｱﾍﾞ", "Abe"}, {"石川", "ｲｼｶﾜ", "Ishikawa"}, {"山下", "ﾔﾏｼﾀ", "Yamashita"},
    {"中島", "ﾅｶｼﾞﾏ", "Nakajima"}, {"石井", "ｲｼｲ", "Ishii"}, {"小川", "ｵｶﾞﾜ", "Ogawa"},
    {"前田", "ﾏｴﾀﾞ", "Maeda"}, {"岡田", "ｵｶﾀﾞ", "Okada"}, {"長谷川", "ﾊｾｶﾞﾜ", "Hasegawa"},
    {"藤田", "ﾌｼﾞﾀ", "Fujita"}, {"後藤", "ｺﾞﾄｳ", "Goto"}, {"近藤", "ｺﾝﾄﾞｳ", "Kondo"},
    {"村上", "ﾑﾗｶﾐ", "Murakami"}, {"遠藤", "ｴﾝﾄﾞｳ", "Endo"}, {"青木", "ｱｵｷ", "Aoki"},
    {"坂本", "ｻｶﾓﾄ", "Sakamoto"}, {"福田", "ﾌｸﾀﾞ", "Fukuda"}, {"太田", "ｵｵﾀ", "Ota"},
    {"西村", "ﾆｼﾑﾗ", "Nishimura"}, {"藤井", "ﾌｼﾞｲ", "Fujii"}, {"岡本", "ｵｶﾓﾄ", "Okamoto"},
    {"松田", "ﾏﾂﾀﾞ", "Matsuda"}, {"中川", "ﾅｶｶﾞﾜ", "Nakagawa"}, {"中野", "ﾅｶﾉ", "Nakano"},
    {"原田", "ﾊﾗﾀﾞ", "Harada"}, {"小野", "ｵﾉ", "Ono"}, {"田村", "ﾀﾑﾗ", "Tamura"},
    {"竹内", "ﾀｹｳﾁ", "Takeuchi"}, {"金子", "ｶﾈｺ", "Kaneko"}, {"和田", "ﾜﾀﾞ", "Wada"},
    {"石田", "ｲｼﾀﾞ", "Ishida"}, {"上田", "ｳｴﾀﾞ", "Ueda"}, {"森田", "ﾓﾘﾀ", "Morita"},
    {"柴田", "ｼﾊﾞﾀ", "Shibata"}, {"酒井", "ｻｶｲ", "Sakai"}, {"工藤", "ｸﾄﾞｳ", "Kudo"},
    {"宮崎", "ﾐﾔｻﾞｷ", "Miyazaki"}, {"宮本", "ﾐﾔﾓﾄ", "Miyamoto"}, {"内田", "ｳﾁﾀﾞ", "Uchida"},
    {"高木", "ﾀｶｷﾞ", "Takagi"}, {"安藤", "ｱﾝﾄﾞｳ", "Ando"}, {"島田", "ｼﾏﾀﾞ", "Shimada"},
    {"谷口", "ﾀﾆｸﾞﾁ", "Taniguchi"}, {"丸山", "ﾏﾙﾔﾏ", "Maruyama"}, {"今井", "ｲﾏｲ", "Imai"},
    {"河野", "ｺｳﾉ", "Kono"}, {"藤原", "ﾌｼﾞﾜﾗ", "Fujiwara"}, {"武田", "ﾀｹﾀﾞ", "Takeda"},
    {"北村", "ｷﾀﾑﾗ", "Kitamura"}, {"菅原", "ｽｶﾞﾜﾗ", "Sugawara"}, {"松山", "ﾏﾂﾔﾏ", "Matsuyama"},
    {"浜田", "ﾊﾏﾀﾞ", "Hamada"}, {"岩崎", "ｲﾜｻｷ", "Iwasaki"}, {"三浦", "ﾐｳﾗ", "Miura"},
    {"田辺", "ﾀﾅﾍﾞ", "Tanabe"}, {"大塚", "ｵｵﾂｶ", "Otsuka"}, {"野口", "ﾉｸﾞﾁ", "Noguchi"},
    {"菊地", "ｷｸﾁ", "Kikuchi"}, {"杉山", "ｽｷﾞﾔﾏ", "Sugiyama"}, {"千葉", "ﾁﾊﾞ", "Chiba"},
    {"荒木", "ｱﾗｷ", "Araki"}, {"大西", "ｵｵﾆｼ", "Onishi"}, {"秋山", "ｱｷﾔﾏ", "Akiyama"},
    {"吉川", "ﾖｼｶﾜ", "Yoshikawa"}, {"松井", "ﾏﾂｲ", "Matsui"}, {"平野", "ﾋﾗﾉ", "Hirano"},
    {"久保", "ｸﾎﾞ", "Kubo"}, {"野村", "ﾉﾑﾗ", "Nomura"}, {"新井", "ｱﾗｲ", "Arai"},
    {"桜井", "ｻｸﾗｲ", "Sakurai"}, {"古川", "ﾌﾙｶﾜ", "Furukawa"}, {"市川", "ｲﾁｶﾜ", "Ichikawa"},
};

// Given names for `person` when `female` is false. A kanji pair can be used only once per
// NameMaker, so the sizes of this table and of the surnames bound how many men can be named.
const Person3 kGivenMale[] = {
    {"健一", "ｹﾝｲﾁ", "Kenichi"}, {"大輔", "ﾀﾞｲｽｹ", "Daisuke"}, {"翔太", "ｼｮｳﾀ", "Shota"},
    {"拓也", "ﾀｸﾔ", "Takuya"}, {"雄一", "ﾕｳｲﾁ", "Yuichi"}, {"和也", "ｶｽﾞﾔ", "Kazuya"},
    {"直樹", "ﾅｵｷ", "Naoki"}, {"哲也", "ﾃﾂﾔ", "Tetsuya"}, {"浩二", "ｺｳｼﾞ", "Koji"},
    {"誠", "ﾏｺﾄ", "Makoto"}, {"隆", "ﾀｶｼ", "Takashi"}, {"学", "ﾏﾅﾌﾞ", "Manabu"},
    {"亮", "ﾘｮｳ", "Ryo"}, {"翼", "ﾂﾊﾞｻ", "Tsubasa"}, {"蓮", "ﾚﾝ", "Ren"}, {"颯太", "ｿｳﾀ", "Sota"},
    {"悠斗", "ﾕｳﾄ", "Yuto"}, {"海斗", "ｶｲﾄ", "Kaito"}, {"優", "ﾕｳ", "Yu"},
    {"勝己", "ｶﾂﾐ", "Katsumi"}, {"正人", "ﾏｻﾄ", "Masato"}, {"英明", "ﾋﾃﾞｱｷ", "Hideaki"},
    {"秀樹", "ﾋﾃﾞｷ", "Hideki"}, {"修", "ｵｻﾑ", "Osamu"}, {"功", "ｲｻｵ", "Isao"},
    {"康太", "ｺｳﾀ", "Kota"}, {"大地", "ﾀﾞｲﾁ", "Daichi"}, {"裕介", "ﾕｳｽｹ", "Yusuke"},
    {"武史", "ﾀｹｼ", "Takeshi"}, {"幸太郎", "ｺｳﾀﾛｳ", "Kotaro"}, {"光", "ﾋｶﾙ", "Hikaru"},
    {"真", "ｼﾝ", "Shin"}, {"達也", "ﾀﾂﾔ", "Tatsuya"}, {"剛", "ﾂﾖｼ", "Tsuyoshi"},
    {"俊介", "ｼｭﾝｽｹ", "Shunsuke"}, {"陽介", "ﾖｳｽｹ", "Yosuke"}, {"慎吾", "ｼﾝｺﾞ", "Shingo"},
    {"圭太", "ｹｲﾀ", "Keita"}, {"駿", "ｼｭﾝ", "Shun"}, {"晃", "ｱｷﾗ", "Akira"},
    {"信夫", "ﾉﾌﾞｵ", "Nobuo"}, {"義昭", "ﾖｼｱｷ", "Yoshiaki"}, {"博", "ﾋﾛｼ", "Hiroshi"},
    {"清", "ｷﾖｼ", "Kiyoshi"}, {"茂", "ｼｹﾞﾙ", "Shigeru"}, {"昌弘", "ﾏｻﾋﾛ", "Masahiro"},
};

// Only ten entries, so each surname can give at most ten women. Asking `person` for more than all
// the pairs would leave its loop with nothing to return.
const Person3 kGivenFemale[] = {
    {"美咲", "ﾐｻｷ", "Misaki"}, {"彩", "ｱﾔ", "Aya"}, {"奈々", "ﾅﾅ", "Nana"},
    {"恵美", "ｴﾐ", "Emi"}, {"優奈", "ﾕｳﾅ", "Yuna"}, {"真央", "ﾏｵ", "Mao"},
    {"結衣", "ﾕｲ", "Yui"}, {"彩花", "ｱﾔｶ", "Ayaka"}, {"沙織", "ｻｵﾘ", "Saori"},
    {"智子", "ﾄﾓｺ", "Tomoko"},
};

// Words for breeders' names that end in ファーム. Some, such as 桜井 and 岡田, are also surnames, but
// those get the ending 牧場, so the two kinds cannot produce the same name.
const Person3 kFarmWords[] = {
    {"社台", "ｼｬﾀﾞｲ", "Shadai"}, {"大栄", "ﾀﾞｲｴｲ", "Daiei"}, {"千代田", "ﾁﾖﾀﾞ", "Chiyoda"},
    {"白老", "ｼﾗｵｲ", "Shiraoi"}, {"静内", "ｼｽﾞﾅｲ", "Shizunai"}, {"三石", "ﾐﾂｲｼ", "Mitsuishi"},
    {"新冠", "ﾆｲｶｯﾌﾟ", "Niikappu"}, {"門別", "ﾓﾝﾍﾞﾂ", "Mombetsu"}, {"荻伏", "ｵｷﾞﾌｼ", "Ogifushi"},
    {"富川", "ﾄﾐｶﾜ", "Tomikawa"}, {"早来", "ﾊﾔｷﾀ", "Hayakita"}, {"追分", "ｵｲﾜｹ", "Oiwake"},
    {"錦岡", "ﾆｼｷｵｶ", "Nishikioka"}, {"明和", "ﾒｲﾜ", "Meiwa"}, {"栄進", "ｴｲｼﾝ", "Eishin"},
    {"高昭", "ｺｳｼｮｳ", "Kosho"}, {"北辰", "ﾎｸｼﾝ", "Hokushin"}, {"桜井", "ｻｸﾗｲ", "Sakurai"},
    {"岡田", "ｵｶﾀﾞ", "Okada"}, {"谷川", "ﾀﾆｶﾞﾜ", "Tanigawa"}, {"下河辺", "ｼﾓｺｳﾍﾞ", "Shimokobe"},
    {"藤原", "ﾌｼﾞﾜﾗ", "Fujiwara"}, {"坂東", "ﾊﾞﾝﾄﾞｳ", "Bando"}, {"中央", "ﾁｭｳｵｳ", "Chuo"},
};

// Entries listed twice are deliberate weights for `Pick`, which chooses by index: 日高町 fills 2 of
// the 20 places and 千歳市 only 1. Removing the repeats would change the distribution.
const char *const kBirthPlaces[] = {
    "日高町", "新ひだか町", "浦河町", "安平町", "新冠町", "千歳市", "むかわ町", "様似町",
    "えりも町", "平取町", "白老町", "洞爺湖町", "伊達市", "厚真町", "苫小牧市", "新ひだか町",
    "浦河町", "日高町", "安平町", "新冠町",
};
// Weighted by repetition as well: 北海道 fills 8 of the 15 places, and each other prefecture fills
// one.
const char *const kPrefectures[] = {"北海道", "北海道", "北海道", "北海道", "北海道", "北海道",
                                    "北海道", "北海道", "青森県", "岩手県", "千葉県", "茨城県",
                                    "宮崎県", "鹿児島県", "熊本県"};

// `silks` redraws its second colour until it differs from the first, so this table must keep at
// least two different entries or that loop would not end.
const char *const kColours[] = {"白", "黒", "赤", "青", "黄", "緑", "橙", "桃", "水色",
                                "紫", "薄紫", "鼠", "茶", "海老", "金", "濃紺", "深緑",
                                "黄緑", "紅", "紺", "赤紫", "銀", "えんじ"};
const char *const kBodyPatterns[] = {"一本輪", "二本輪", "三本輪", "山形一本輪", "襷",
                                     "十字襷", "縦縞", "玉霰", "星散", "銭形散", "蛇目散",
                                     "菱山形", "元禄", "格子", "うろこ", "斜縞", "ダイヤモンド"};
// Every entry is also a body pattern. The body table's 襷, 十字襷, 銭形散, 蛇目散, 斜縞 and ダイヤモンド are not
// offered for sleeves.
const char *const kSleevePatterns[] = {"一本輪", "二本輪", "三本輪", "山形一本輪", "縦縞",
                                       "玉霰", "星散", "菱山形", "元禄", "格子", "うろこ"};

// Words special races are named after: words of a month (a race may carry them a month either
// side), the places around each racecourse, and a few that fit any time and place.
struct SeasonWord {
    const char *word;
    // 1 to 12; `raceTitle` does its comparison modulo 12, so December and January count as
    // neighbours.
    int month;
};
// Each month from 1 to 12 has entries, so `raceTitle` finds season words for any of them.
const SeasonWord kSeasonWords[] = {
    {"睦月", 1},   {"水仙", 1},   {"白梅", 1},   {"寒椿", 1},   {"新春", 1},   {"初春", 1},   {"寒梅", 1},
    {"如月", 2},   {"梅花", 2},   {"椿", 2},     {"紅梅", 2},   {"立春", 2},   {"雪割草", 2}, {"春一番", 2},
    {"弥生", 3},   {"菜の花", 3}, {"早春", 3},   {"沈丁花", 3}, {"春風", 3},   {"桃花", 3},   {"春霞", 3},
    {"卯月", 4},   {"すみれ", 4}, {"若草", 4},   {"若葉", 4},   {"桜花", 4},   {"花見", 4},   {"春雷", 4},
    {"山吹", 4},   {"皐月", 5},   {"あやめ", 5}, {"青葉", 5},   {"新緑", 5},   {"立夏", 5},   {"薫風", 5},
    {"菖蒲", 5},   {"牡丹", 5},   {"水無月", 6}, {"白百合", 6}, {"鈴蘭", 6},   {"初夏", 6},   {"夏至", 6},
    {"紫陽花", 6}, {"蛍", 6},     {"早苗", 6},   {"文月", 7},   {"朝顔", 7},   {"七夕", 7},   {"清流", 7},
    {"夕凪", 7},   {"潮騒", 7},   {"葉月", 8},   {"ひまわり", 8}, {"盛夏", 8}, {"花火", 8},   {"晩夏", 8},
    {"長月", 9},   {"紫苑", 9},   {"月見", 9},   {"秋分", 9},   {"萩", 9},     {"初秋", 9},   {"白露", 9},
    {"神無月", 10}, {"コスモス", 10}, {"秋桜", 10}, {"白秋", 10}, {"秋晴", 10}, {"菊花", 10}, {"錦繍", 10},
    {"霜月", 11},  {"山茶花", 11}, {"紅葉", 11},  {"銀杏", 11},  {"晩秋", 11},  {"初霜", 11},  {"錦秋", 11},
    {"師走", 12},  {"冬至", 12},  {"初冬", 12},  {"柊", 12},    {"冬桜", 12},  {"雪見", 12},  {"寒月", 12},
};
struct PlaceWord {
    const char *word;
    // Matched for equality with the `course` given to `raceTitle`; the table uses 1 to 10. Any
    // other number matches no place, and the title then falls back on the other word lists.
    int course;
};
const PlaceWord kPlaceWords[] = {
    {"大雪", 1},   {"羊蹄", 1},   {"石狩", 1},   {"十勝", 1},   {"阿寒", 1},   {"摩周", 1},   {"支笏", 1},
    {"藻岩", 1},   {"定山渓", 1}, {"富良野", 1}, {"美瑛", 1},   {"積丹", 1},   {"利尻", 1},   {"礼文", 1},
    {"五稜郭", 2}, {"湯の川", 2}, {"津軽", 2},   {"洞爺", 2},   {"駒ケ岳", 2}, {"大沼", 2},   {"松前", 2},
    {"江差", 2},   {"恵山", 2},   {"奥尻", 2},   {"巴", 2},     {"磐梯", 3},   {"吾妻", 3},   {"猪苗代", 3},
    {"安達太良", 3}, {"阿武隈", 3}, {"信夫", 3}, {"飯坂", 3},   {"会津", 3},   {"白河", 3},   {"奥羽", 3},
    {"信濃川", 4}, {"弥彦", 4},   {"越後", 4},   {"佐渡", 4},   {"飯豊", 4},   {"朱鷺", 4},   {"妙高", 4},
    {"瓢湖", 4},   {"阿賀野川", 4}, {"魚沼", 4}, {"苗場", 4},   {"寺泊", 4},   {"多摩川", 5}, {"府中", 5},
    {"武蔵野", 5}, {"秩父", 5},   {"奥多摩", 5}, {"相模", 5},   {"富士", 5},   {"高尾", 5},   {"丹沢", 5},
    {"房総", 6},   {"九十九里", 6}, {"鎌ケ谷", 6}, {"館山", 6}, {"筑波", 6},   {"赤城", 6},   {"榛名", 6},
    {"浅間", 6},   {"印旛沼", 6}, {"利根川", 6}, {"銚子", 6},   {"熱田", 7},   {"犬山", 7},   {"木曽川", 7},
    {"長良川", 7}, {"伊勢", 7},   {"鈴鹿", 7},   {"知多", 7},   {"渥美", 7},   {"御嶽", 7},   {"三河", 7},
    {"尾張", 7},   {"桶狭間", 7}, {"比叡", 8},   {"鞍馬", 8},   {"嵐山", 8},   {"宇治", 8},   {"鴨川", 8},
    {"桂川", 8},   {"醍醐", 8},   {"比良", 8},   {"伊吹", 8},   {"琵琶湖", 8}, {"大原", 8},   {"天橋立", 8},
    {"貴船", 8},   {"嵯峨野", 8}, {"山科", 8},   {"六甲", 9},   {"甲山", 9},   {"武庫川", 9}, {"摩耶", 9},
    {"須磨", 9},   {"明石", 9},   {"淡路", 9},   {"仁川", 9},   {"有馬", 9},   {"播磨", 9},   {"逆瀬川", 9},
    {"夙川", 9},   {"生田", 9},   {"舞子", 9},   {"関門", 10},  {"玄海", 10},  {"筑紫", 10},  {"英彦山", 10},
    {"響灘", 10},  {"門司", 10},  {"皿倉", 10},  {"由布", 10},  {"阿蘇", 10},  {"平尾台", 10}, {"紫川", 10},
    {"博多", 10},  {"壱岐", 10},  {"対馬", 10},
};
// The last resort of `raceTitle` when neither a season word nor a place word is taken, so it must
// not become empty.
const char *const kAnyTimeWords[] = {"北斗", "銀河", "昴", "白鳥", "朝日", "夕月", "飛鳥", "天平", "白鳳"};

// The ending of a race title with the shorter forms that replace it where the full title is too
// long.
struct Suffix {
    const char *full;
    // Must stay at 6 characters or fewer: `raceTitle` subtracts its length from 6 and from 10 in
    // unsigned arithmetic, and a longer one would wrap round to a huge count. The longest here is
    // 大賞典 with 3.
    const char *abbr6;   // for the 6- and 10-character short names
    // Must be a single character, as `raceTitle` puts it after two characters of the word without
    // checking the total.
    const char *abbr3;   // one character for the 3-character short name
};
// Endings for kind 0 in `raceTitle`.
const Suffix kSpecialSuffixes[] = {{"特別", "特別", "特"}, {"賞", "賞", "賞"}};
// Endings for kind 1. The abbreviations use full-width letters, which count as one character each,
// just like kana and kanji.
const Suffix kStakesSuffixes[] = {{"ステークス", "Ｓ", "Ｓ"}, {"カップ", "Ｃ", "Ｃ"},
                                  {"特別", "特別", "特"}, {"賞", "賞", "賞"}};
// Endings for any kind other than 0 and 1.
const Suffix kGradedSuffixes[] = {{"記念", "記念", "記"}, {"ステークス", "Ｓ", "Ｓ"},
                                  {"カップ", "Ｃ", "Ｃ"}, {"賞", "賞", "賞"},
                                  {"杯", "杯", "杯"}, {"大賞典", "大賞典", "賞"}};
// The one ending for jump races, whatever their kind. With no choice of ending, jump titles have
// fewer combinations and run into repeats sooner.
const Suffix kJumpSuffix = {"ジャンプステークス", "ＪＳ", "Ｊ"};

// UTF-8 characters of a text.
std::vector<std::string> Chars(const std::string &s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xE3, which starts the katakana, gives 3. The text must
        // be valid UTF-8 and start on a character boundary, since continuation bytes are not
        // checked. A sequence cut short at the end is still returned, because `substr` stops at
        // the end of the string.
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Cuts by characters, not bytes, so a kanji is never split. A text shorter than `n` comes back
// whole, and `n` of 0 gives an empty string.
std::string Take(const std::string &s, std::size_t n)
{
    auto chars = Chars(s);
    std::string out;
    for (std::size_t i = 0; i < chars.size() && i < n; ++i)
        out += chars[i];
    return out;
}

// Takes exactly one draw and returns a reference to the table entry itself. The size comes from
// the array type, so a table can grow without any other edit; the reference stays valid because
// the tables have static storage.
template <typename T, std::size_t N>
const T &Pick(Rng &rng, const T (&items)[N])
{
    return items[rng.below(static_cast<int>(N))];
}

} // namespace

// Converts character by character. A voiced or semi-voiced kana becomes two characters, base and
// mark, so the result can be longer than the input: ゴールド has 4 characters and ｺﾞｰﾙﾄﾞ has 6. Length
// limits are therefore checked on the full-width text, before this call.
std::string HalfWidthKana(const std::string &utf8)
{
    // Half-width forms of U+30A1..U+30F4 and the mark each needs: 1 voiced, 2 semi-voiced.
    static const char *const base[] = {
        "ｧ", "ｱ", "ｨ", "ｲ", "ｩ", "ｳ", "ｪ", "ｴ", "ｫ", "ｵ", "ｶ", "ｶ", "ｷ", "ｷ", "ｸ", "ｸ",
        "ｹ", "ｹ", "ｺ", "ｺ", "ｻ", "ｻ", "ｼ", "ｼ", "ｽ", "ｽ", "ｾ", "ｾ", "ｿ", "ｿ", "ﾀ", "ﾀ",
        "ﾁ", "ﾁ", "ｯ", "ﾂ", "ﾂ", "ﾃ", "ﾃ", "ﾄ", "ﾄ", "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "ﾊ", "ﾊ",
        "ﾊ", "ﾋ", "ﾋ", "ﾋ", "ﾌ", "ﾌ", "ﾌ", "ﾍ", "ﾍ", "ﾍ", "ﾎ", "ﾎ", "ﾎ", "ﾏ", "ﾐ", "ﾑ",
        "ﾒ", "ﾓ", "ｬ", "ﾔ", "ｭ", "ﾕ", "ｮ", "ﾖ", "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ", "ﾜ", "ﾜ", "ｲ",
        "ｴ", "ｦ", "ﾝ", "ｳ"};
    // Runs parallel to `base`: both hold 84 entries, one for each code point from U+30A1 to
    // U+30F4, and are read with the same index. An entry inserted in only one of them would shift
    // every later mark.
    static const char mark[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
                                1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0,
                                0, 0, 0, 0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    std::string out;
    for (const auto &ch : Chars(utf8)) {
        // Katakana take three bytes in UTF-8, so characters of any other length are copied as they
        // are. This also guards the access to three bytes below.
        if (ch.size() != 3) {
            out += ch == " " ? " " : ch;
            continue;
        }
        // Rebuilds the code point from the payload bits. ゴ is E3 82 B4, which gives 0x3000 | 0x80
        // | 0x34 = 0x30B4, index 19 in the tables: ｺ with the voiced mark. The masks also remove
        // the sign extension of a signed char.
        unsigned cp = ((ch[0] & 0x0F) << 12) | ((ch[1] & 0x3F) << 6) | (ch[2] & 0x3F);
        if (cp >= 0x30A1 && cp <= 0x30F4) {
            out += base[cp - 0x30A1];
            if (mark[cp - 0x30A1] == 1)
                out += "ﾞ";
            else if (mark[cp - 0x30A1] == 2)
                out += "ﾟ";
        } else if (cp == 0x30FC) {
            out += "ｰ";
        } else if (cp == 0x30FB) {
            out += "･";
        } else if (cp == 0x3000) {
            out += " ";
        } else {
            // Other three-byte characters, kanji among them, are kept unchanged, so the result is
            // purely half-width only if the input had nothing but convertible characters.
            out += ch;
        }
    }
    return out;
}

// Returns a horse name of 2 to 9 full-width characters that this NameMaker has not given before,
// with its half-width kana and Latin spelling. `crown` is UTF-8 and may be empty; otherwise it
// counts towards the 9 characters. The loop has no upper limit: it runs until a free name turns
// up, relaxing its choices as attempts pile up.
HorseName NameMaker::horse(Rng &rng, const std::string &crown, const std::string &crownLatin)
{
    // An invented word of two or three name-like fragments, sometimes with a long vowel.
    auto invent = [&](std::size_t maxChars, std::string &kana, std::string &latin) {
        // The third fragment is considered only with room for 6 characters, as each fragment has
        // 2. With less room the test stops early and `chance` takes no draw.
        std::size_t n = maxChars >= 6 && rng.chance(0.3) ? 3 : 2;
        std::string word, spelled;
        // Needs `maxChars` of at least 2, which both callers ensure; otherwise `spelled` would
        // stay empty and have no first letter to capitalise below. The length test can end the
        // loop early: with room for 6, a long vowel and two fragments make 5, and a third fragment
        // no longer fits.
        for (std::size_t i = 0; i < n && Chars(word).size() + 2 <= maxChars; ++i) {
            const Word &part = Pick(rng, kFragments);
            word += part.kana;
            spelled += part.latin;
            // Here the word has 2 characters, so the mark needs room for 5: these two, the mark
            // and a further fragment. That way the long vowel never ends up last in the name. The
            // Latin spelling does not show it.
            if (i == 0 && Chars(word).size() + 3 <= maxChars && rng.chance(0.15))
                word += "ー";
        }
        // Many fragments are spelled in lower case because they also serve inside a word, so a
        // name that starts with one gets its capital here: "luna" and "ria" give "Lunaria".
        if (spelled[0] >= 'a' && spelled[0] <= 'z')
            spelled[0] = static_cast<char>(spelled[0] - 'a' + 'A');
        kana += word;
        if (!latin.empty())
            latin += " ";
        latin += spelled;
    };
    for (int attempt = 0;; ++attempt) {
        std::string kana, latin;
        // The crown is given up from attempt 30 on. A crown of 5 characters leaves only 4 for the
        // rest, so its free combinations can run out, and without this the loop might not end.
        if (!crown.empty() && attempt < 30) {
            kana = crown;
            latin = crownLatin;
        }
        std::size_t chars = Chars(kana).size();
        // Mostly words, as most names are; now and then an invented one.
        int form = rng.below(10) < 9 ? rng.below(2) : 2;
        // Form 0 asks for one word, form 1 for two, each with a chance of 45%; form 2 is the
        // invented name, with 10%. After attempt 20 every name is built from words and tries for a
        // second one, which widens the choice when short names are taken.
        if (form <= 1 || attempt > 20) {
            // Words: one or two of them, or a word and an invented one.
            const Word &word = Pick(rng, kHorseWords);
            std::size_t n = Chars(word.kana).size();
            // A word that would pass 9 characters is left out, not cut: メイショウ has 5 and スカーレット 6,
            // which makes 11. Without a crown any word in the table fits.
            if (chars + n <= 9) {
                kana += word.kana;
                latin += (latin.empty() ? "" : " ") + std::string(word.latin);
                chars += n;
            }
            // A name still under 3 characters, such as カゼ alone, tries for a second part even when
            // form 0 was drawn.
            if (chars < 9 && (form == 1 || attempt > 20 || chars < 3)) {
                if (rng.chance(0.85)) {
                    const Word &second = Pick(rng, kHorseWords);
                    std::size_t m = Chars(second.kana).size();
                    if (chars + m <= 9) {
                        kana += second.kana;
                        latin += " " + std::string(second.latin);
                        chars += m;
                    }
                } else if (chars + 2 <= 9) {
                    invent(9 - chars, kana, latin);
                }
            }
        } else {
            // `invent` needs room for at least one fragment of 2 characters. Going round again
            // still counts as an attempt, so the fallbacks come closer.
            if (chars + 2 > 9)
                continue;
            invent(9 - chars, kana, latin);
        }
        // Counted afresh because `invent` adds to `kana` without updating `chars`.
        chars = Chars(kana).size();
        if (chars < 2 || chars > 9)
            continue;
        // The insert is both the test and the reservation. It comes after the length check so that
        // rejected names are not marked as used.
        if (!m_used.insert("H" + kana).second)
            continue;
        return {sj(kana), sj(HalfWidthKana(kana)), latin};
    }
}

// Returns a person whose full name in kanji has not been given before. The kanji form joins
// surname and given name with a full-width space, the kana with an ordinary one, and the Latin
// form puts the given name first. Uniqueness covers the kanji only, so two people may share a
// reading. Owners and breeders who are persons are drawn here too and use up the same stock of
// names.
PersonName NameMaker::person(Rng &rng, bool female)
{
    for (;;) {
        const Person3 &s = Pick(rng, kSurnames);
        const Person3 &g = female ? Pick(rng, kGivenFemale) : Pick(rng, kGivenMale);
        std::string full = std::string(s.kanji) + "　" + g.kanji;
        if (!m_used.insert("P" + full).second)
            continue;
        PersonName p;
        p.full = sj(full);
        p.surname = sj(s.kanji);
        p.given = sj(g.kanji);
        p.kana = sj(std::string(s.kana) + " " + g.kana);
        p.latin = std::string(g.latin) + " " + s.latin;
        p.female = female;
        return p;
    }
}

// Makes an owner, either a company or a person, and gives some of them a crown for their horses.
CompanyName NameMaker::owner(Rng &rng, bool company)
{
    for (;;) {
        CompanyName c;
        if (company) {
            const Word &w = Pick(rng, kCompanyWords);
            const Word &t = Pick(rng, kCompanyTails);
            std::string name = w.kana;
            std::string latin = w.latin;
            if (rng.chance(0.6)) {
                const Word &w2 = Pick(rng, kHorseWords);
                name += w2.kana;
                latin += std::string(" ") + w2.latin;
            }
            name += t.kana;
            latin += t.latin;
            // The length is tested first, so a name that is too long is thrown away without being
            // entered in `m_used`. The 16 characters do not include the corporate form added
            // below.
            if (Chars(name).size() > 16 || !m_used.insert("O" + name).second)
                continue;
            // The form goes only into `withCorporation`, after the uniqueness check on the bare
            // name, so no two companies differ merely in their form.
            static const char *const forms[] = {"（株）", "（有）", "（同）"};
            c.name = sj(name);
            c.withCorporation = sj(std::string(forms[rng.below(3)]) + name);
            c.kana = sj(HalfWidthKana(name));
            c.latin = latin;
        } else {
            // `person` has already reserved this name, so no second check is needed. A person has
            // no corporate form, and both name fields are the same.
            PersonName p = person(rng);
            c.name = p.full;
            c.withCorporation = p.full;
            c.kana = p.kana;
            c.latin = p.latin;
        }
        // Crowns are not reserved, so several owners may share one. They stay in UTF-8, without
        // `sj`, because `horse` counts their characters as UTF-8 and converts the whole name at
        // its end.
        if (rng.chance(0.3)) {
            const Word &cr = Pick(rng, kCrowns);
            c.crown = cr.kana;
            c.crownLatin = cr.latin;
        }
        return c;
    }
}

// Makes a breeder of one of three kinds: a surname with 牧場, a farm word with ファーム, or a person.
// The fixed endings are written out in each spelling, already in half-width for the kana. No crown
// is set here.
CompanyName NameMaker::breeder(Rng &rng)
{
    for (;;) {
        CompanyName c;
        int kind = rng.below(3);
        std::string name, kana, latin;
        if (kind == 0) {
            const Person3 &s = Pick(rng, kSurnames);
            name = std::string(s.kanji) + "牧場";
            kana = std::string(s.kana) + "ﾎﾞｸｼﾞｮｳ";
            latin = std::string(s.latin) + " Bokujo";
        } else if (kind == 1) {
            const Person3 &f = Pick(rng, kFarmWords);
            name = std::string(f.kanji) + "ファーム";
            kana = std::string(f.kana) + "ﾌｧｰﾑ";
            latin = std::string(f.latin) + " Farm";
        } else {
            PersonName p = person(rng);
            // A person's name is held twice, under "P" by `person` and under "B" here, so it is
            // taken for other people as well as for other breeders.
            if (!m_used.insert("B" + p.full).second)
                continue;
            c.name = c.withCorporation = p.full;
            c.kana = p.kana;
            c.latin = p.latin;
            return c;
        }
        if (!m_used.insert("B" + name).second)
            continue;
        c.name = sj(name);
        // The uniqueness check above used the bare name, so a farm appears either with or without
        // the corporate form, never as two breeders.
        c.withCorporation = sj(rng.chance(0.4) ? "（有）" + name : name);
        c.kana = sj(kana);
        c.latin = latin;
        return c;
    }
}

// Describes racing colours as a body colour followed by patterns or sleeves, separated by
// full-width commas. Nothing is entered in `m_used`, so the same description can come up again.
std::string NameMaker::silks(Rng &rng)
{
    std::string body = Pick(rng, kColours);
    std::string text = body;
    int kind = rng.below(4);
    std::string other;
    // The second colour must differ from the body, or a pattern would not show against it. This
    // one colour serves for both pattern and sleeves in the branches below.
    do
        other = Pick(rng, kColours);
    while (other == body);
    if (kind == 0) {
        // Plain body, coloured sleeves: 赤，白袖
        text += "，" + other + "袖";
    } else if (kind == 1) {
        // Body pattern, sleeves in the body colour: 青，白星散
        text += "，" + other + Pick(rng, kBodyPatterns);
    } else if (kind == 2) {
        // Body pattern and patterned sleeves: 黒，赤一本輪，袖赤一本輪
        text += "，" + other + Pick(rng, kBodyPatterns) + "，袖" + other + Pick(rng, kSleevePatterns);
    } else {
        // Body pattern and plain sleeves of a third colour: 白，紫襷，紫袖
        text += "，" + other + Pick(rng, kBodyPatterns) + "，" + other + "袖";
    }
    return sj(text);
}

// Builds a race title from a word and an ending, with short forms of at most 10, 6 and 3
// characters. `kind` selects the endings unless `jump` is set, which overrides it. `month` and
// `course` only narrow the words on offer.
RaceTitle NameMaker::raceTitle(Rng &rng, int kind, bool jump, int month, int course)
{
    std::vector<const char *> season, place;
    for (const SeasonWord &w : kSeasonWords) {
        // Months forward from the race to the word, in 0 to 11; adding 12 keeps the remainder from
        // going negative. A December race and a January word give (1 - 12 + 12) % 12 = 1, and a
        // January race with a December word gives 23 % 12 = 11, so both count as one month apart.
        int d = (w.month - month + 12) % 12;
        if (d <= 1 || d == 11)
            season.push_back(w.word);
    }
    for (const PlaceWord &w : kPlaceWords)
        if (w.course == course)
            place.push_back(w.word);
    for (int attempt = 0;; ++attempt) {
        double u = rng.uniform();
        // With both lists filled, about 45% of titles use a season word, 48% a place and 7% a word
        // for any time. An empty list passes its share on: without season words a low `u` takes a
        // place, and without places the any-time words step in. The tests for empty also keep
        // `below` from being asked for an index into nothing.
        std::string word = u < 0.45 && !season.empty() ? season[static_cast<std::size_t>(rng.below(static_cast<int>(season.size())))]
                         : u < 0.93 && !place.empty()  ? place[static_cast<std::size_t>(rng.below(static_cast<int>(place.size())))]
                                                       : Pick(rng, kAnyTimeWords);
        const Suffix &suffix = jump ? kJumpSuffix
                               : kind == 0 ? Pick(rng, kSpecialSuffixes)
                               : kind == 1 ? Pick(rng, kStakesSuffixes)
                                           : Pick(rng, kGradedSuffixes);
        std::string full = word + suffix.full;
        // Words and endings are limited, so after 200 failed attempts a title already used is
        // accepted. This loop therefore always ends, but titles are unique only as far as the
        // stock allows.
        if (!m_used.insert("R" + full).second && attempt < 200)
            continue;
        RaceTitle t;
        t.name = sj(full);
        std::size_t wordChars = Chars(word).size();
        std::size_t abbrChars = Chars(suffix.abbr6).size();
        // Only the word is cut, so the ending stays readable. 安達太良ジャンプステークス has 13 characters and
        // becomes 安達太良ＪＳ.
        t.short10 = sj(Chars(full).size() <= 10 ? full : Take(word, 10 - abbrChars) + suffix.abbr6);
        // ひまわり with 大賞典 would make 7 characters, so the word is cut to 6 - 3 = 3 and the result is
        // ひまわ大賞典. The abbreviated ending is used here even when the full title would fit.
        t.short6 = sj(wordChars + abbrChars <= 6 ? word + suffix.abbr6
                                                 : Take(word, 6 - abbrChars) + suffix.abbr6);
        // At most two characters of the word and one for the ending, as in 安達Ｊ; a word of one
        // character gives only two in all.
        t.short3 = sj(Take(word, 2) + suffix.abbr3);
        return t;
    }
}

// Independent of any prefecture drawn by the function below, and free to repeat, as many horses
// may share a birthplace.
std::string NameMaker::birthPlace(Rng &rng) { return sj(Pick(rng, kBirthPlaces)); }

std::string NameMaker::prefecture(Rng &rng) { return sj(Pick(rng, kPrefectures)); }

} // namespace kv::samplefeed
