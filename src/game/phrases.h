// The plugin's phrases: the English text is the key. Plain C++, so tests and
// the catalogue generator read it too; PHRASE also marks the keys for xgettext.
// An empty text means no translation: the lookup then falls back to VDR's.
#ifndef ZIFORA_PHRASES_H
#define ZIFORA_PHRASES_H

#include <cstddef>

namespace ZiforaPlugin {

// One row of the table. The fields are filled by position from the arguments of PHRASE, and all
// five have the same type, so the compiler accepts two languages in swapped places. Keep the field
// order, the macro's parameter order and the order of texts in the rows the same. The struct holds
// plain pointers to string literals, which live as long as the program, so nothing has to be
// freed.
struct Phrase {
  // The key, with its context where it has one: in "Button$Load" the part up to the dollar sign is
  // the context that VDR's translation strips from a text, and the translated columns leave it
  // out. Changing a key here, even its case or a space, breaks the match with the code that asks
  // for the old text.
  const char* english;
  // A translation keeps the key's conversions in number, type and order, since the text serves as
  // a printf format: "Naked single in row %d, column %d" has two %d here as well, row first and
  // column second. With the two swapped in one language, the numbers would appear under the wrong
  // words, and nothing would fail to compile.
  const char* german;
  // A word that reads the same in both languages is written out, as with "X-Wing" or "Swordfish".
  // Leaving it empty would mean that there is no translation, which is a different statement.
  const char* italian;
  // The text may be worded freely, so its length differs from the English one. A line break in the
  // key, as in the congratulation, is kept as \n at the matching place.
  const char* finnish;
  // The column with gaps: rows such as "Exit", "Description" and "Button$Load" have an empty
  // string here. It is empty and not null, so code that walks the columns can test the first
  // character without checking the pointer first.
  const char* spanish;
};

// Takes exactly five arguments, so a row that lacks a language does not compile; a missing
// translation has to be written as "". Commas inside a string literal do not separate arguments,
// which lets a key such as "Wrong number in row %d, column %d" pass as one. The key has to stay a
// literal in the first place, because xgettext reads the source text and does not expand macros.
// The name is undefined again after the table, so it does not reach the files that include this
// header.
#define PHRASE(english, german, italian, finnish, spanish) \
  { english, german, italian, finnish, spanish }

// As an inline constexpr variable the table is one object shared by the sources that include the
// header, and it needs no set-up at program start. Its length comes from the rows, so a new phrase
// takes just a new row. Keep the keys distinct: two rows with the same English text would give one
// key two translations. The texts contain characters beyond ASCII, such as "ö" and "…", so an
// editor must keep the file's encoding.
inline constexpr Phrase Phrases[] = {
    PHRASE("Zifora", "Zifora", "Zifora", "Zifora", "Zifora"),
    PHRASE("Zifora - generate and solve Number Place puzzles",
           "Zifora - Erzeugen und Lösen von Zahlenpuzzles",
           "Zifora - Genera e risolvi il rompicapo dei numeri", "Zifora-numeroristikot",
           "Solucionar rompecabezas numérico"),
    PHRASE("Generate a new puzzle", "Neues Puzzle erzeugen", "Genera una nuova partita",
           "Uusi ristikko", ""),
    PHRASE("Load a puzzle", "Puzzle laden", "Carica una partita", "Lataa ristikko", ""),
    PHRASE("Save the puzzle", "Puzzle speichern", "Salva la partita", "Tallenna ristikko", ""),
    PHRASE("Reset the puzzle", "Puzzle zurücksetzen", "Ricomincia la partita", "Tyhjennä ristikko",
           ""),
    PHRASE("Open setup menu", "Einstellungsmenü öffnen", "Apri il menu opzioni", "Asetukset", ""),
    PHRASE("Exit", "Beenden", "Esci", "Poistu", ""),
    PHRASE("Zifora list", "Zifora-Liste", "Elenco Zifora", "Tallennetut ristikot", ""),
    PHRASE("Button$Load", "Laden", "Carica", "Lataa", ""),
    PHRASE("Button$Back", "Zurück", "Indietro", "Takaisin", ""),
    PHRASE("Edit zifora list", "Zifora-Liste bearbeiten", "Modifica elenco Zifora",
           "Ristikon tiedot", ""),
    PHRASE("Description", "Beschreibung", "Descrizione", "Kuvaus", ""),
    PHRASE("Cannot save the list of puzzles", "Die Puzzleliste kann nicht gespeichert werden",
           "Impossibile salvare l'elenco delle partite", "Ristikkoluetteloa ei voi tallentaa",
           "No se puede guardar la lista de rompecabezas"),
    PHRASE("The list of puzzles is too large", "Die Puzzleliste ist zu groß",
           "L'elenco delle partite è troppo grande", "Ristikkoluettelo on liian suuri",
           "La lista de rompecabezas es demasiado grande"),
    PHRASE("Cannot save the game", "Das Spiel kann nicht gespeichert werden",
           "Impossibile salvare la partita", "Peliä ei voi tallentaa",
           "No se puede guardar la partida"),
    PHRASE("The saved game cannot be read", "Das gespeicherte Spiel kann nicht gelesen werden",
           "Impossibile leggere la partita salvata", "Tallennettua peliä ei voi lukea",
           "No se puede leer la partida guardada"),
    PHRASE("The saved game was damaged and is kept as %s",
           "Das gespeicherte Spiel war beschädigt und ist als %s aufbewahrt",
           "La partita salvata era danneggiata ed è conservata come %s",
           "Tallennettu peli oli vioittunut, se on tallessa nimellä %s",
           "La partida guardada estaba dañada y se conserva como %s"),
    PHRASE("Givens count", "Anzahl vorgegebener Zahlen", "Numero cifre assegnate",
           "Annettujen numeroiden lukumäärä", "Celdas rellenadas"),
    PHRASE("Symmetric givens", "Vorgegebene Zahlen symmetrisch anordnen",
           "Cifre simmetriche assegnate", "Järjestä annetut symmetrisesti",
           "Números simétricos rellenados"),
    PHRASE("Mark errors", "Fehler markieren", "Segna errori", "Merkitse virheet", "Marcar errores"),
    PHRASE("Mark ambiguous numbers", "Unklare Zahlen markieren", "Segna numeri ambigui",
           "Merkitse epävarmat", "Marcar números ambiguos"),
    PHRASE("Show possible numbers as pattern", "Mögliche Zahlen als Muster anzeigen",
           "Mostra num. possibili in valori", "Näytä mahdolliset kuviona", ""),
    PHRASE("Show possible numbers as digits", "Mögliche Zahlen als Ziffern anzeigen",
           "Mostra num. possibili in cifre", "Näytä mahdolliset numeroina", ""),
    PHRASE("Clear marks on reset", "Markierungen löschen beim Reset", "Pulisci segni al riavvio",
           "Poista merkinnät aloitettaessa", "Quitar marcas al reiniciar"),
    PHRASE("Transparency (%)", "Transparenz (%)", "Trasparenza (%)", "Läpinäkyvyys (%)",
           "Transparencia (%)"),
    PHRASE("Look", "Aussehen", "Aspetto", "Ulkoasu", "Aspecto"),
    PHRASE("classic", "klassisch", "classico", "perinteinen", "clásico"),
    PHRASE("modern", "modern", "moderno", "moderni", "moderno"),
    PHRASE("Next number", "Nächste Zahl", "Numero successivo", "Seuraava numero",
           "Número siguiente"),
    PHRASE("Mark", "Markieren", "Segna", "Merkitse", "Marcar"),
    PHRASE("Jump", "Springen", "Salta", "Siirry", "Saltar"),
    PHRASE("Congratulations!\nPress OK to start a new puzzle",
           "Herzlichen Glückwunsch!\nOK startet ein neues Puzzle",
           "Complimenti!\nPremi OK per iniziare una nuova partita",
           "Onnittelut!\nValitse 'OK' aloittaaksesi uuden ristikon",
           "¡Enhorabuena!\nPulse OK para iniciar un nuevo rompecabezas"),
    PHRASE("Notes", "Notizen", "Note", "Muistiinpanot", "Notas"),
    PHRASE("Remove notes automatically", "Notizen automatisch entfernen",
           "Rimuovi note automaticamente", "Poista muistiinpanot automaattisesti",
           "Quitar notas automáticamente"),
    PHRASE("Highlight same numbers", "Gleiche Zahlen hervorheben", "Evidenzia numeri uguali",
           "Korosta samat numerot", "Resaltar números iguales"),
    PHRASE("Undo", "Rückgängig", "Annulla", "Kumoa", "Deshacer"),
    PHRASE("Redo", "Wiederherstellen", "Ripeti", "Tee uudelleen", "Rehacer"),
    PHRASE("Fill in all notes", "Alle Notizen ausfüllen", "Inserisci tutte le note",
           "Täytä kaikki muistiinpanot", "Rellenar todas las notas"),
    PHRASE("Clear all notes", "Alle Notizen löschen", "Cancella tutte le note",
           "Poista kaikki muistiinpanot", "Borrar todas las notas"),
    PHRASE("Notes mode on", "Notizmodus einschalten", "Attiva modalità note",
           "Muistiinpanotila päälle", "Activar modo notas"),
    PHRASE("Notes mode off", "Notizmodus ausschalten", "Disattiva modalità note",
           "Muistiinpanotila pois", "Desactivar modo notas"),
    PHRASE("Solved in %s", "Gelöst in %s", "Risolto in %s", "Ratkaistu ajassa %s",
           "Resuelto en %s"),
    PHRASE("Difficulty", "Schwierigkeit", "Difficoltà", "Vaikeustaso", "Dificultad"),
    PHRASE("any", "beliebig", "qualsiasi", "mikä tahansa", "cualquiera"),
    PHRASE("easy", "leicht", "facile", "helppo", "fácil"),
    PHRASE("medium", "mittel", "medio", "keskitaso", "medio"),
    PHRASE("hard", "schwer", "difficile", "vaikea", "difícil"),
    PHRASE("expert", "Experte", "esperto", "asiantuntija", "experto"),
    PHRASE("extreme", "extrem", "estremo", "äärimmäinen", "extremo"),
    PHRASE("Generating…", "Wird erzeugt…", "Generazione in corso…", "Luodaan…", "Generando…"),
    PHRASE("Hint", "Tipp", "Suggerimento", "Vihje", "Pista"),
    PHRASE("Hidden single in row %d", "Versteckter Einer in Zeile %d",
           "Singolo nascosto nella riga %d", "Piilotettu yksinäinen rivillä %d",
           "Único oculto en la fila %d"),
    PHRASE("Hidden single in column %d", "Versteckter Einer in Spalte %d",
           "Singolo nascosto nella colonna %d", "Piilotettu yksinäinen sarakkeessa %d",
           "Único oculto en la columna %d"),
    PHRASE("Hidden single in box %d", "Versteckter Einer in Block %d",
           "Singolo nascosto nel riquadro %d", "Piilotettu yksinäinen laatikossa %d",
           "Único oculto en el bloque %d"),
    PHRASE("Naked single in row %d, column %d", "Nackter Einer in Zeile %d, Spalte %d",
           "Singolo nudo nella riga %d, colonna %d", "Paljas yksinäinen rivillä %d, sarakkeessa %d",
           "Único desnudo en la fila %d, columna %d"),
    PHRASE("Pointing", "Zeigende Kandidaten", "Puntamento", "Osoittavat ehdokkaat",
           "Candidatos apuntadores"),
    PHRASE("Claiming", "Beanspruchende Kandidaten", "Rivendicazione", "Rajaavat ehdokkaat",
           "Candidatos reclamantes"),
    PHRASE("Naked pair", "Nacktes Paar", "Coppia nuda", "Paljas pari", "Par desnudo"),
    PHRASE("X-Wing", "X-Wing", "X-Wing", "X-Wing", "X-Wing"),
    PHRASE("Hidden pair", "Verstecktes Paar", "Coppia nascosta", "Piilotettu pari", "Par oculto"),
    PHRASE("Naked triple", "Nacktes Tripel", "Tripla nuda", "Paljas kolmikko", "Trío desnudo"),
    PHRASE("Swordfish", "Schwertfisch", "Swordfish", "Miekkakala", "Pez espada"),
    PHRASE("Hidden triple", "Verstecktes Tripel", "Tripla nascosta", "Piilotettu kolmikko",
           "Trío oculto"),
    PHRASE("XY-Wing", "XY-Wing", "XY-Wing", "XY-Wing", "XY-Wing"),
    PHRASE("XYZ-Wing", "XYZ-Wing", "XYZ-Wing", "XYZ-Wing", "XYZ-Wing"),
    PHRASE("Naked quad", "Nacktes Quartett", "Quartetto nudo", "Paljas nelikko",
           "Cuarteto desnudo"),
    PHRASE("Jellyfish", "Qualle", "Medusa", "Meduusa", "Medusa"),
    PHRASE("Hidden quad", "Verstecktes Quartett", "Quartetto nascosto", "Piilotettu nelikko",
           "Cuarteto oculto"),
    PHRASE("X-Chain", "X-Kette", "Catena X", "X-ketju", "Cadena X"),
    PHRASE("Alternating inference chain", "Alternierende Inferenzkette",
           "Catena di inferenze alternate", "Vuorotteleva päättelyketju",
           "Cadena de inferencias alternas"),
    PHRASE("Forcing chain", "Erzwingende Kette", "Catena forzante", "Pakottava ketju",
           "Cadena forzada"),
    PHRASE("No logical step found", "Kein logischer Schritt gefunden",
           "Nessun passo logico trovato", "Loogista askelta ei löytynyt",
           "No se encontró ningún paso lógico"),
    PHRASE("Wrong number in row %d, column %d", "Falsche Zahl in Zeile %d, Spalte %d",
           "Numero sbagliato nella riga %d, colonna %d", "Väärä numero rivillä %d, sarakkeessa %d",
           "Número incorrecto en la fila %d, columna %d"),
};

#undef PHRASE

// The size of the whole array divided by that of one row, so it follows the table by itself. With
// 8-byte pointers a row takes 40 bytes, and ten rows would give 400 / 40 = 10. This works on the
// array itself; on a pointer to its first row the division would give a wrong number.
inline constexpr std::size_t PHRASE_COUNT = sizeof(Phrases) / sizeof(Phrases[0]);

// The translated columns and the gettext catalogue (po/<locale>.po) of each.
struct PhraseColumn {
  // Names the catalogue as well as the language: "de_DE" stands for po/de_DE.po. A different
  // spelling would therefore point to a different file.
  const char* locale;
  // A pointer to a member, not to a text: it says which field of a Phrase to read and needs a row
  // to give a string. For the entry "it_IT", Phrases[7].*text is the Italian field of the row
  // "Exit", hence "Esci". One loop can thus serve the languages without a branch for each.
  const char* Phrase::*text;
};

// English has no entry, because it is the key and not a translation. A further language needs a
// field in Phrase, a parameter in PHRASE, a text in the rows and an entry here. The compiler
// reports rows that are too short, but not a forgotten entry here: the new column would then be
// filled and yet be skipped by code that goes through this list.
inline constexpr PhraseColumn PHRASE_COLUMNS[] = {
    {"de_DE", &Phrase::german},
    {"it_IT", &Phrase::italian},
    {"fi_FI", &Phrase::finnish},
    {"es_ES", &Phrase::spanish},
};

}  // namespace ZiforaPlugin

#endif
