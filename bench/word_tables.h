// The words the generator builds names from: first names, surnames, counties,
// saints, and syllables for places and method names. Plain ASCII, as the list files
// keep only bytes 0x20 to 0x7F.
#pragma once

#include <string_view>

namespace chimelog::bench::words {

// The length is deduced from the list, so code should take it with std::size and not from a number
// of its own. A word added, removed or moved changes what an index means, and data drawn by index
// from these tables then comes out different. Being inline constexpr, each table is one object
// shared by all sources that include the header, and the views point at string literals, which
// last as long as the program.
inline constexpr std::string_view kFirstNames[] = {
    "John", "William", "James", "George", "Thomas", "Charles", "Henry", "Robert", "Edward", "Frederick",
    "Arthur", "Albert", "Alfred", "Richard", "Joseph", "Samuel", "David", "Peter", "Michael", "Paul",
    "Andrew", "Christopher", "Stephen", "Mark", "Philip", "Anthony", "Simon", "Martin", "Ian", "Alan",
    "Brian", "Colin", "Derek", "Frank", "Geoffrey", "Harold", "Jack", "Kenneth", "Leonard", "Norman",
    "Oliver", "Patrick", "Raymond", "Roger", "Walter", "Ernest", "Harry", "Herbert", "Isaac", "Jonathan",
    "Matthew", "Nicholas", "Timothy", "Benjamin", "Daniel", "Graham", "Keith", "Malcolm", "Nigel", "Trevor",
    "Mary", "Elizabeth", "Sarah", "Anne", "Margaret", "Jane", "Alice", "Emily", "Catherine", "Helen",
    "Ruth", "Susan", "Judith", "Patricia", "Barbara", "Joan", "Dorothy", "Rachel", "Rebecca", "Hannah",
    "Clare", "Gillian", "Julia", "Linda", "Jennifer", "Carol", "Christine", "Angela", "Wendy", "Pauline",
    "Fiona", "Karen", "Lucy", "Sophie", "Charlotte", "Emma", "Laura", "Kate", "Joanna", "Frances",
    "Edith", "Florence", "Grace", "Ivy", "Lilian", "Mabel", "Agnes", "Beatrice", "Ethel", "Winifred",
    "Adrian", "Bernard", "Cyril", "Dennis", "Eric", "Gordon", "Hugh", "Jeremy", "Lawrence", "Neil",
    "Owen", "Rupert", "Stanley", "Victor", "Wilfred", "Ralph", "Percy", "Reginald", "Sidney", "Leslie",
};

// The last row holds the awkward cases: a small first letter and spaces ("de la Mare"), a capital
// inside ("MacDonald") and an apostrophe ("O'Brien"). Without them no surname here would test code
// that splits, sorts or capitalises names. The apostrophe has to stay the plain ASCII one, since a
// typographic one takes bytes above 0x7F in UTF-8. The longest entry has 13 characters.
inline constexpr std::string_view kSurnames[] = {
    "Smith", "Jones", "Taylor", "Brown", "Williams", "Wilson", "Johnson", "Davies", "Robinson", "Wright",
    "Thompson", "Evans", "Walker", "White", "Roberts", "Green", "Hall", "Wood", "Jackson", "Clarke",
    "Patel", "Hill", "Harris", "Lewis", "Turner", "Cooper", "King", "Baker", "Harrison", "Morris",
    "Ward", "Martin", "Edwards", "Hughes", "Moore", "Allen", "Parker", "Lee", "Carter", "Mitchell",
    "Bennett", "Shaw", "Cook", "Richardson", "Bailey", "Collins", "Mason", "Price", "Phillips", "Bell",
    "Marshall", "Simpson", "Holmes", "Chapman", "Kelly", "Webb", "Ellis", "Butler", "Barnes", "Fisher",
    "Knight", "Lloyd", "Stevens", "Russell", "Dixon", "Pearson", "Gray", "Palmer", "Mills", "Fox",
    "Watson", "Hunt", "Stone", "Atkinson", "Dawson", "Rose", "Fletcher", "Hunter", "Grant", "Black",
    "Gibson", "Andrews", "Spencer", "Lane", "Burton", "Day", "Porter", "Reynolds", "Chambers", "Dean",
    "Hudson", "Fowler", "Payne", "Wells", "Hart", "Barker", "Lambert", "Nash", "Sutton", "Pratt",
    "Whitehead", "Bishop", "Francis", "Jennings", "Hammond", "Reeves", "Brooks", "Kirby", "Hopkins", "Newman",
    "Osborne", "Pugh", "Quinn", "Rowe", "Savage", "Thorne", "Underwood", "Vaughan", "Wheeler", "Yates",
    "Ashworth", "Blackburn", "Cartwright", "Drinkwater", "Eastwood", "Fairweather", "Goodall", "Hebblethwaite",
    "Ingram", "Jeffries", "Kettle", "Ledger", "Merriman", "Noakes", "Oakley", "Pennington", "Ramsbottom",
    "Sidebottom", "Tidmarsh", "Upton", "Venn", "Whitbread", "Youngman", "Abbott", "Birch", "Cheshire",
    "Dunkerley", "Everett", "Farrow", "Gilbert", "Horton", "Ives", "Jarvis", "Keeble", "Lockwood", "Mayhew",
    "Nuttall", "Ollerenshaw", "Pidgeon", "Rackham", "Stainthorpe", "Tebbutt", "Unwin", "Varley", "Winney",
    "Aldridge", "Bowden", "Cradock", "Denning", "Elphick", "Frost", "Goldsmith", "Hatherly", "Illingworth",
    "Jaques", "Kirkby", "Lathbury", "Mottram", "Northcote", "Openshaw", "Prior", "Roebuck", "Sillifant",
    "Tucker", "Vosper", "Wakeley", "de Vere", "de la Mare", "le Strange", "MacDonald", "McKenzie", "O'Brien",
};

// Surnames also come from syllables, so that a large list is not all duplicates.
inline constexpr std::string_view kNameStarts[] = {
    "Ash", "Brad", "Cald", "Dun", "Ely", "Fen", "Grim", "Hol", "Ink", "Kel", "Lang", "Mar", "North",
    "Old", "Pen", "Rad", "Shel", "Thorn", "Up", "Wes", "Yar", "Brom", "Cran", "Dal", "Har", "Stan",
};
// Small letters and no leading space, so that a piece fits straight behind one of kNameStarts:
// "Ash" and "ley" make "Ashley". The 26 starts and 13 ends allow 338 spellings. A few of them also
// stand in kSurnames, "Ashworth" for one, so the two sources together are not free of duplicates.
inline constexpr std::string_view kNameEnds[] = {
    "ley", "ton", "worth", "field", "by", "well", "ham", "ford", "shaw", "more", "wick", "dale", "stone",
};

// Places: towns and villages of the towers.
inline constexpr std::string_view kPlaceStarts[] = {
    "Abbots", "Ald", "Ash", "Bamp", "Barn", "Bas", "Bed", "Bish", "Black", "Bram", "Brent", "Brook",
    "Broad", "Buck", "Cal", "Cas", "Chal", "Chip", "Clay", "Cold", "Crow", "Dar", "Ded", "Dray",
    "East", "Ed", "Elm", "Fair", "Far", "Fen", "Ful", "Gar", "Great", "Green", "Had", "Hamp", "Hare",
    "Hay", "Heath", "High", "Hol", "Horn", "Ick", "Kings", "Kirk", "Lang", "Lea", "Little", "Long",
    "Mal", "Mar", "Mel", "Mid", "Mill", "Nether", "New", "North", "Oak", "Ock", "Ot", "Pad", "Pen",
    "Pres", "Queen", "Rad", "Red", "Rother", "Sal", "Sand", "Shep", "South", "Stan", "Stoke", "Stow",
    "Sut", "Swin", "Tad", "Thorn", "Tot", "Up", "Wal", "Wat", "West", "Whit", "Wick", "Win", "Wood", "Wy",
};
// Fits behind kPlaceStarts in the same way: "Brent" and "wood" make "Brentwood". The 88 starts and
// 34 ends give 2,992 pairs, before a suffix widens the choice. Some pairs are real places and
// others are not, so a made place says nothing about its county.
inline constexpr std::string_view kPlaceEnds[] = {
    "bury", "ton", "ham", "ford", "ley", "field", "worth", "well", "by", "thorpe", "stead", "wick",
    "combe", "den", "don", "hurst", "ing", "ington", "mere", "minster", "more", "stock", "stone",
    "stow", "wood", "borough", "bridge", "burn", "caster", "cester", "chester", "dale", "holme", "low",
};
// Each entry brings its own leading space, to be added to a finished place as it stands: "Ashton"
// and " Magna" make "Ashton Magna". Trimming the entries would run the words together. There is no
// entry for a plain place, so a place without a suffix has to come from not drawing one.
inline constexpr std::string_view kPlaceSuffixes[] = {
    " Magna", " Parva", " St Mary", " on the Hill", " Green", " Regis", " Episcopi", " Abbas",
    " upon Avon", " under Wychwood", " cum Membris", " Market",
};

// Each row is the full name, then the abbreviation, so [i][0] and [i][1] belong together. Where
// the two are the same, as in "Kent", the word is still written twice: a row with one string would
// compile and leave the abbreviation empty. No abbreviation stands twice, and some hold a space or
// a sign ("E Sussex", "T&W"), so they cannot be taken for single words of letters.
inline constexpr std::string_view kCounties[][2] = {
    {"Bedfordshire", "Beds"}, {"Berkshire", "Berks"}, {"Buckinghamshire", "Bucks"},
    {"Cambridgeshire", "Cambs"}, {"Cheshire", "Ches"}, {"Cornwall", "Corn"}, {"Cumbria", "Cumbria"},
    {"Derbyshire", "Derbys"}, {"Devon", "Devon"}, {"Dorset", "Dorset"}, {"Durham", "Durham"},
    {"Essex", "Essex"}, {"Gloucestershire", "Glos"}, {"Hampshire", "Hants"}, {"Herefordshire", "Herefs"},
    {"Hertfordshire", "Herts"}, {"Kent", "Kent"}, {"Lancashire", "Lancs"}, {"Leicestershire", "Leics"},
    {"Lincolnshire", "Lincs"}, {"Greater London", "London"}, {"Norfolk", "Norfolk"},
    {"Northamptonshire", "Northants"}, {"Northumberland", "Northumb"}, {"Nottinghamshire", "Notts"},
    {"Oxfordshire", "Oxon"}, {"Rutland", "Rutland"}, {"Shropshire", "Salop"}, {"Somerset", "Som"},
    {"Staffordshire", "Staffs"}, {"Suffolk", "Suffolk"}, {"Surrey", "Surrey"}, {"East Sussex", "E Sussex"},
    {"West Sussex", "W Sussex"}, {"Warwickshire", "Warks"}, {"Wiltshire", "Wilts"},
    {"Worcestershire", "Worcs"}, {"North Yorkshire", "N Yorks"}, {"South Yorkshire", "S Yorks"},
    {"West Yorkshire", "W Yorks"}, {"East Yorkshire", "E Yorks"}, {"Isle of Wight", "IoW"},
    {"Merseyside", "Merseyside"}, {"Greater Manchester", "Gtr Man"}, {"West Midlands", "W Mids"},
    {"Tyne and Wear", "T&W"}, {"Bristol", "Bristol"}, {"Anglesey", "Anglesey"}, {"Gwynedd", "Gwynedd"},
    {"Powys", "Powys"}, {"Glamorgan", "Glam"}, {"Monmouthshire", "Mon"}, {"Pembrokeshire", "Pembs"},
    {"Clwyd", "Clwyd"}, {"Fife", "Fife"}, {"Lothian", "Lothian"}, {"County Antrim", "Co Antrim"},
    {"County Down", "Co Down"}, {"County Cork", "Co Cork"}, {"County Dublin", "Co Dublin"},
};

// The names carry no "St" or "SS". Names that would take one stand beside dedications that take
// none, such as "All Saints", "Holy Trinity" and "Christ Church", and joint ones such as "Peter &
// Paul". Code that puts a prefix in front has to tell these apart by itself.
inline constexpr std::string_view kSaints[] = {
    "Mary", "Peter", "Paul", "Peter & Paul", "Andrew", "John the Baptist", "John the Evangelist",
    "Michael", "Michael & All Angels", "Nicholas", "Margaret", "Lawrence", "Giles", "James", "James the Great",
    "Bartholomew", "Botolph", "Helen", "Leonard", "Martin", "Mary Magdalene", "Mary the Virgin", "Matthew",
    "Edmund", "George", "Thomas", "Thomas a Becket", "Stephen", "Luke", "Mark", "Katharine", "Faith",
    "Swithun", "Cuthbert", "Oswald", "Chad", "Wilfrid", "Alban", "Alphege", "Dunstan", "Aldhelm",
    "Clement", "Denys", "Gregory", "Hilda", "Etheldreda", "Mary & All Saints", "Philip & James",
    "Simon & Jude", "Cross", "Holy Trinity", "All Saints", "Christ Church", "Holy Sepulchre",
    "Saviour", "Holy Rood", "Kenelm", "Piran", "Petroc", "Winwaloe",
};

// The first half of an association's name, without a trailing space. Cities, dioceses and counties
// are mixed, and some entries are more than one word ("Bath and Wells", "St Albans").
inline constexpr std::string_view kAssociationRegions[] = {
    "Oxford", "Ely", "Norwich", "Lincoln", "Salisbury", "Winchester", "Guildford", "Chester", "Durham",
    "Truro", "Exeter", "Bath and Wells", "Gloucester", "Hereford", "Worcester", "Lichfield", "Derby",
    "Southwell", "Leicester", "Peterborough", "St Albans", "Chelmsford", "Rochester", "Canterbury",
    "Chichester", "Portsmouth", "Bristol", "Coventry", "Birmingham", "Carlisle", "Ripon", "Wakefield",
    "Sheffield", "Blackburn", "Liverpool", "Manchester", "Newcastle", "Sodor", "St Davids", "Llandaff",
    "Bangor", "St Asaph", "Brecon", "Monmouth", "Armagh", "Dublin", "Edinburgh", "Glasgow",
    "Kent", "Sussex", "Surrey", "Essex", "Suffolk", "Middlesex", "Yorkshire", "Lancashire", "Cheshire",
    "Devon", "Cornwall", "Dorset", "Hertford", "Bedford", "Cambridge", "Leeds", "Beverley", "Derbyshire",
};
// The second half, with its leading space included: "Ely" and " Diocesan Guild" make "Ely Diocesan
// Guild". With 66 regions and 9 kinds there are 594 names, among them unlikely ones such as "Kent
// Diocesan Guild".
inline constexpr std::string_view kAssociationKinds[] = {
    " Diocesan Guild", " Diocesan Association", " Guild of Church Bell Ringers", " County Association",
    " Association of Change Ringers", " Society", " University Guild", " Youths", " Guild of Ringers",
};

// The first nine entries match the first nine of kMethodEnds by position: "Cam" with "bridge",
// "York" with "shire", "Lin" with "coln". After those the tables do not run in step, and this one
// is longer (40 against 24), so one index must not be used for both.
inline constexpr std::string_view kMethodStarts[] = {
    "Cam", "York", "Lin", "Lon", "Bris", "Pud", "Super", "Ru", "Glas", "Ash", "Bel", "Cor", "Dur",
    "Ev", "Fal", "Gil", "Hal", "Ip", "Jer", "Kin", "Lei", "Mon", "Nor", "Ox", "Pet", "Quan", "Rad",
    "Sal", "Tor", "Ux", "Ver", "Wal", "Xan", "Yar", "Zen", "Bam", "Cas", "Dor", "Elm", "Fen",
};
// Goes between a start and an end, in small letters and without spaces: "Lin", "den" and "ton"
// make "Lindenton".
inline constexpr std::string_view kMethodMiddles[] = {
    "", "", "", "ber", "den", "ning", "ter", "ro", "la", "ham", "ring", "wor",
};
// Some pieces make sense behind one start alone, such as "lative" after "Super" or "tland" after
// "Ru". Mixed with other starts they give invented names, which is enough for a name that has to
// be distinct and not real.
inline constexpr std::string_view kMethodEnds[] = {
    "bridge", "shire", "coln", "don", "tol", "sey", "lative", "tland", "gow", "ford", "by", "well",
    "ton", "ley", "ham", "field", "mere", "stock", "wick", "cester", "thorpe", "minster", "hurst", "dale",
};

// Unfinished texts: each ends in a space, the first five after a colon, and needs a name or other
// words behind it. Trimming the space would join the two parts.
inline constexpr std::string_view kFootnotes[] = {
    "First peal: ", "First peal on the bells: ", "First peal of Surprise: ", "First peal inside: ",
    "First peal as conductor: ", "Birthday compliments to ", "Rung in memory of ",
    "Congratulations to ", "Welcome home to ", "Rung to mark the retirement of ",
    "Fiftieth peal together for ", "Rung for the wedding of ", "A farewell peal for ",
};
// Whole sentences with their full stop, to be used as they are. Keeping them apart from kFootnotes
// means code need not look at a text to learn whether something must follow.
inline constexpr std::string_view kPlainFootnotes[] = {
    "Rung half-muffled.", "Rung for the Patronal Festival.", "Rung to mark the bells' restoration.",
    "Rung as a birthday compliment to the Vicar.", "The band's 100th peal together.",
    "Rung on the occasion of the Association's Annual Dinner.", "Rung for Remembrance Sunday.",
    "Rung to celebrate the Coronation.", "Rung for the Feast of St Michael and All Angels.",
    "Arranged by the local band.", "Rung on the back eight.", "Rung on the front six.",
};
// Short labels without a full stop or a trailing space, unlike the footnotes above.
inline constexpr std::string_view kSources[] = {
    "Weekly journal", "Society records", "Peal board in the tower", "Tower records", "Annual report",
    "Parish magazine", "Local newspaper", "Association peal book",
};
// Two entries have the form "word: value", the others are free text, so a reader of these notes
// cannot count on a colon being there.
inline constexpr std::string_view kExtras[] = {
    "Umbrella: 6", "Tenor: 12-0-4 in F", "Band of local ringers", "Rung in the heat", "Rung in the snow",
    "Handbells by the band", "Visiting band", "Ringers' ages total 512", "Quarter-peal length earlier",
};

}  // namespace chimelog::bench::words
