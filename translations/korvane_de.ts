<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TForm1</name>
    <message>
        <source>Calculation of an EET</source>
        <translation>Berechnung einer EET</translation>
    </message>
    <message>
        <source>Select a language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>Hand times accuracy</source>
        <translation>Genauigkeit der Handzeiten</translation>
    </message>
    <message>
        <source>Electronic times accuracy</source>
        <translation>Genauigkeit der elektronischen Zeiten</translation>
    </message>
    <message>
        <source>Bibs</source>
        <translation>Startnummern</translation>
    </message>
    <message>
        <source>Hand Times</source>
        <translation>Handzeiten</translation>
    </message>
    <message>
        <source>Electronic Times</source>
        <translation>Elektronische Zeiten</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Sum of deltas</source>
        <translation>Summe der Differenzen</translation>
    </message>
    <message>
        <source>Correction value</source>
        <translation>Korrekturwert</translation>
    </message>
    <message>
        <source>Wrong Format !</source>
        <translation>Falsches Format !</translation>
    </message>
    <message>
        <source>For Bib</source>
        <translation>Für Startnummer</translation>
    </message>
    <message>
        <source>Missing Bib</source>
        <translation>Fehlende Startnummer</translation>
    </message>
    <message>
        <source>Hand Time or Time from System B</source>
        <translation>Handzeit oder Zeit von System B</translation>
    </message>
    <message>
        <source>EET Calculated</source>
        <translation>Berechnete EET</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Missing Data</source>
        <translation>Fehlende Daten</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Download the new version</source>
        <translation>Neue Version herunterladen</translation>
    </message>
    <message>
        <source>Wrong format !</source>
        <translation>Falsches Format !</translation>
    </message>
    <message>
        <source>Wrong format for hand time or system B !</source>
        <translation>Falsches Format der Handzeit oder der Zeit von System B !</translation>
    </message>
    <message>
        <source>Missing Hand Time ??</source>
        <translation>Handzeit fehlt ??</translation>
    </message>
    <message>
        <source>Korvane starts with an empty sheet.</source>
        <translation>Korvane startet mit einem leeren Blatt.</translation>
    </message>
    <message>
        <source>The stored times of row %1 cannot be read: %2</source>
        <translation>Die gespeicherten Zeiten der Zeile %1 sind nicht lesbar: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid integer</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid float</source>
        <translation>„%1“ ist keine gültige Dezimalzahl</translation>
    </message>
    <message>
        <source>Cannot read the settings file &quot;%1&quot;: %2</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the settings file &quot;%1&quot;: %2</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the file is locked by another program</source>
        <translation>die Datei ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>The downloaded installer &quot;%1&quot; could not be verified as the publisher&apos;s and was not run.</source>
        <translation>Das heruntergeladene Installationsprogramm „%1“ konnte nicht als das des Herausgebers bestätigt werden und wurde nicht ausgeführt.</translation>
    </message>
    <message>
        <source>The installer &quot;%1&quot; cannot be started: %2</source>
        <translation>Das Installationsprogramm „%1“ kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Import times...</source>
        <translation>Zeiten importieren...</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>Verlauf...</translation>
    </message>
    <message>
        <source>The calculation stands, but its journal entry is missing:</source>
        <translation>Die Berechnung gilt, aber ihr Journaleintrag fehlt:</translation>
    </message>
    <message>
        <source>Korvane could not check for a newer version.</source>
        <translation>Korvane konnte nicht prüfen, ob es eine neue Version gibt.</translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Save as PDF...</source>
        <translation>Als PDF speichern...</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Print preview (built-in template: no korvane.lrf in %1)</source>
        <translation>Druckvorschau (eingebaute Vorlage: keine korvane.lrf in %1)</translation>
    </message>
    <message>
        <source>Print preview - %1</source>
        <translation>Druckvorschau - %1</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Directory selection</source>
        <translation>Verzeichnisauswahl</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>Verzeichnis wählen</translation>
    </message>
    <message>
        <source>Close and install</source>
        <translation>Schließen und installieren</translation>
    </message>
    <message>
        <source>Download in progress</source>
        <translation>Download läuft</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Wählen Sie ein Verzeichnis</translation>
    </message>
    <message>
        <source>The installer could not be written to &quot;%1&quot;: %2</source>
        <translation>Das Installationsprogramm konnte nicht nach „%1“ geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Import times</source>
        <translation>Zeiten importieren</translation>
    </message>
    <message>
        <source>Timing exports (*.csv *.txt);;All files (*)</source>
        <translation>Zeitnahme-Exporte (*.csv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Competitor without an electronic time:</source>
        <translation>Läufer ohne elektronische Zeit:</translation>
    </message>
    <message>
        <source>Bib</source>
        <translation>Startnummer</translation>
    </message>
    <message>
        <source>Hand time</source>
        <translation>Handzeit</translation>
    </message>
    <message>
        <source>Electronic time</source>
        <translation>Elektronische Zeit</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwendet</translation>
    </message>
    <message>
        <source>The ten competitors marked are used, in start order.</source>
        <translation>Die zehn markierten Läufer werden in Startreihenfolge verwendet.</translation>
    </message>
    <message>
        <source>No competitor of the export lacks an electronic time.</source>
        <translation>Kein Läufer des Exports ist ohne elektronische Zeit.</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>forerunner</source>
        <translation>Vorläufer</translation>
    </message>
    <message>
        <source>Columns of the export</source>
        <translation>Spalten des Exports</translation>
    </message>
    <message>
        <source>The headers of this export are not known. Which column holds what?</source>
        <translation>Die Spaltenköpfe dieses Exports sind unbekannt. Welche Spalte enthält was?</translation>
    </message>
    <message>
        <source>Start order</source>
        <translation>Startreihenfolge</translation>
    </message>
    <message>
        <source>(the file&apos;s order)</source>
        <translation>(Reihenfolge der Datei)</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>History of calculations</source>
        <translation>Verlauf der Berechnungen</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Missing bib</source>
        <translation>Fehlende Startnummer</translation>
    </message>
    <message>
        <source>EET</source>
        <translation>EET</translation>
    </message>
    <message>
        <source>%1 damaged line(s) of the journal were skipped: a calculation was cut short.</source>
        <translation>%1 beschädigte Zeile(n) des Journals übersprungen: eine Berechnung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Load into sheet</source>
        <translation>In das Blatt laden</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
</TS>
